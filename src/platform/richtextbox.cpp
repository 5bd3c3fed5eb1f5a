/*
 * A plain-text box that takes and gives text with CRLF line ends while its document holds LF.
 * setText() and appendAtEnd() convert on the way in and text() on the way out, so saveFile()
 * writes CRLF. Files are read and written in the system encoding, and a failed load returns before
 * setText(), leaving the box as it was.
 */
#include "platform/richtextbox.h"

#include "common/savetext.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextCursor>

namespace {
// Beyond this a group list is not something the box can hold usefully.
constexpr qint64 largestFile = qint64(512) * 1024 * 1024;
} // namespace

RichTextBox::RichTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QString RichTextBox::toEditorText(const QString &crlfText)
{
    QString t = crlfText;
    // Pairs go first; replacing a lone CR first would turn one CRLF into two line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString RichTextBox::toBoxText(const QString &editorText)
{
    QString t = editorText;
    // Expects LF alone: a CRLF passed in would come out as CR CR LF.
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString RichTextBox::text() const { return toBoxText(toPlainText()); }

void RichTextBox::setText(const QString &text) { setPlainText(toEditorText(text)); }

void RichTextBox::appendAtEnd(const QString &text)
{
    // A cursor of its own inserts at the end without replacing text selected in the box.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toEditorText(text));
}

void RichTextBox::selectAllText()
{
    selectAll();
    setFocus();
}

bool RichTextBox::readTextFile(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > largestFile) {
        if (error)
            *error = QStringLiteral("文件太大");
        return false;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::System);
    QString decoded = decoder.decode(bytes);
    // A zero byte can decode without error, so it is tested separately to refuse binary files.
    if (decoder.hasError() || bytes.contains('\0')) {
        if (error)
            *error = QStringLiteral("不是文本文件");
        return false;
    }
    *text = std::move(decoded);
    return true;
}

bool RichTextBox::writeTextFile(const QString &path, const QString &text, QString *error)
{
    QStringEncoder encoder(QStringEncoder::System);
    return saveText(path, encoder.encode(text), error);
}

bool RichTextBox::saveFile(const QString &path, QString *error) const { return writeTextFile(path, text(), error); }

bool RichTextBox::loadFile(const QString &path, QString *error)
{
    QString loaded;
    if (!readTextFile(path, &loaded, error))
        return false;
    setText(loaded);
    return true;
}
