#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// True when every byte (character) is 7-bit ASCII.
bool isAscii(QByteArrayView bytes);
bool isAscii(QStringView text);

// The encodings of the program's "ANSI" text files: UTF-8 here, GB18030 for files brought over
// from a Chinese Windows system.
enum class TextEncoding { Utf8, Gb18030 };

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    // False when the bytes are neither valid UTF-8 nor valid GB18030: the text then holds
    // replacement characters (or lacks a cut-off last character) and cannot be written back as
    // it came.
    bool valid = true;
};

// UTF-8 when the bytes are valid UTF-8 (ASCII included), otherwise GB18030.
DecodedText decodeAnsiText(QByteArrayView bytes);
// The text in that encoding; a file the program rewrites keeps the encoding it was read in.
// Whatever the text, decodeAnsiText gives it back: a text whose GB18030 bytes would read back
// as UTF-8, and so as other characters, is written as UTF-8 instead, and a text that begins
// with U+FEFF gets a byte-order mark in front, as the reader passes over one.
QByteArray encodeAnsiText(QStringView text, TextEncoding encoding);
