// The decoding of list and group files: bytes that are valid UTF-8 read as UTF-8 and write
// back to the same bytes; other bytes read as GB18030, and where they are valid GB18030 they
// write back to the same bytes; any text written in either encoding reads back as itself.
#include "fuzzsupport.h"

#include "platform/textencoding.h"

#include <QStringDecoder>

namespace {
bool validAs(QStringDecoder decoder, QByteArrayView bytes)
{
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzzBytes(data, size);
    const DecodedText decoded = decodeAnsiText(bytes);
    const bool utf8 = validAs(QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless), bytes);
    FUZZ_CHECK((decoded.encoding == TextEncoding::Utf8) == utf8);
    if (utf8) {
        // A byte-order mark at the start is read over, not kept; a second one is text.
        const bool dropped = bytes.startsWith("\xEF\xBB\xBF") && !decoded.text.startsWith(QChar(0xFEFF));
        const QByteArrayView body = dropped ? bytes.sliced(3) : bytes;
        FUZZ_CHECK(encodeAnsiText(decoded.text, TextEncoding::Utf8) == body);
    } else if (validAs(QStringDecoder("GB18030", QStringConverter::Flag::Stateless), bytes)) {
        FUZZ_CHECK(encodeAnsiText(decoded.text, TextEncoding::Gb18030) == bytes);
    }

    // The other way: any text without a lone surrogate reads back as itself, in either
    // encoding.
    const QString text = utf16Text(bytes);
    if (!hasLoneSurrogate(text)) {
        FUZZ_CHECK(decodeAnsiText(encodeAnsiText(text, TextEncoding::Utf8)).text == text);
        FUZZ_CHECK(decodeAnsiText(encodeAnsiText(text, TextEncoding::Gb18030)).text == text);
    }
    return 0;
}
