#include "platform/textencoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    // Eight bytes at a time: table files run to tens of megabytes.
    for (; end - p >= 8; p += 8) {
        quint64 chunk;
        std::memcpy(&chunk, p, 8);
        if (chunk & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p) {
        if (*p & 0x80)
            return false;
    }
    return true;
}

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

DecodedText decodeAnsiText(QByteArrayView bytes)
{
    DecodedText decoded;
    if (isAscii(bytes)) {
        decoded.text = QString::fromLatin1(bytes);
        return decoded;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        decoded.text = std::move(text);
        return decoded;
    }
    // Qt's ICU codec: GB18030 maps all of Unicode, so such a file round-trips byte for byte.
    decoded.encoding = TextEncoding::Gb18030;
    // Stateless, so a lead byte cut off at the end counts as an error rather than vanishing.
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    decoded.text = gb.decode(bytes);
    decoded.valid = !gb.hasError();
    return decoded;
}

namespace {
// The reader passes over one byte-order mark at the start, so a text that itself begins with
// U+FEFF is written with one more.
QByteArray utf8Bytes(QStringView text)
{
    if (text.startsWith(QChar(0xFEFF)))
        return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    return text.toUtf8();
}
} // namespace

QByteArray encodeAnsiText(QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return utf8Bytes(text);
    QStringEncoder gb("GB18030");
    QByteArray bytes = gb.encode(text);
    // Some GB18030 texts are also valid UTF-8 ("隆" is C2 A1, UTF-8 for "¡"); read back they
    // would turn into other characters, so such a text is written as UTF-8, which reads back
    // as itself.
    if (!isAscii(bytes) && decodeAnsiText(bytes).encoding == TextEncoding::Utf8)
        return utf8Bytes(text);
    return bytes;
}
