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

QByteArray encodeAnsiText(QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    QStringEncoder gb("GB18030");
    return gb.encode(text);
}
