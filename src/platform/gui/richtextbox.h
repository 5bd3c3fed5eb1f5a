#pragma once

#include "platform/gui/plaintextbox.h"
#include "platform/textencoding.h"

// A multi-line plain-text box that speaks CR LF at its boundary: its text, appends and files
// use CR LF line breaks, while the editor underneath keeps blocks. A line break given in any
// other form (LF, CR alone) is held, and given back, as CR LF; every other character is kept
// as it stands. Files are plain text without a byte-order mark: read as UTF-8 when they are
// valid UTF-8, otherwise as GB18030 (files from a Chinese Windows system); written as UTF-8,
// except that the file the box last loaded is written back in the encoding it was read in.
class RichTextBox : public PlainTextBox
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // The whole content, lines separated by CR LF.
    QString text() const;
    // Replaces the content.
    void setText(const QString &text);
    // Inserts after the last character; nothing else changes.
    void appendAtEnd(const QString &text);
    // Selects the whole text and takes the keyboard focus.
    void selectAllText();

    // Writes the text exactly as held, replacing the file whole; false with a description
    // when it cannot, and the old file stays as it was.
    bool saveFile(const QString &path, QString *error = nullptr) const;
    // Replaces the content by the file's text; a missing file, one that is not text or one
    // too large to hold leaves the box as it was and answers false.
    bool loadFile(const QString &path, QString *error = nullptr);

    // The conversions at the boundary, for callers that work on the text without a box.
    static QString toEditorText(const QString &crlfText);
    static QString toBoxText(const QString &editorText);
    // A text file read or written the way the box does it, for callers without a box. A file
    // that is neither UTF-8 nor GB18030, or holds NUL bytes, is not text.
    static bool readTextFile(
        const QString &path, QString *text, QString *error = nullptr, TextEncoding *encoding = nullptr);
    static bool writeTextFile(
        const QString &path, const QString &text, QString *error = nullptr, TextEncoding encoding = TextEncoding::Utf8);

private:
    // The file of the last load, so that saving back to it keeps its encoding.
    QString m_loadedPath;
    TextEncoding m_loadedEncoding = TextEncoding::Utf8;
};
