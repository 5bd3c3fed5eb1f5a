#include "platform/gui/richtextbox.h"

#include "platform/savetext.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// Beyond this a group list is not something the box can hold usefully.
constexpr qint64 largestFile = qint64(512) * 1024 * 1024;
} // namespace

RichTextBox::RichTextBox(QWidget *parent)
    : PlainTextBox(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

// The conversions run in one pass: QString::replace moves the tail of the text for every few
// hundred line breaks, which is quadratic on a list of a million groups.
QString RichTextBox::toEditorText(const QString &crlfText)
{
    QString t(crlfText.size(), Qt::Uninitialized);
    const QChar *from = crlfText.constData();
    const QChar *const end = from + crlfText.size();
    QChar *to = t.data();
    for (; from < end; ++from) {
        if (*from == u'\r') {
            *to++ = u'\n';
            if (from + 1 < end && from[1] == u'\n')
                ++from;
        } else {
            *to++ = *from;
        }
    }
    t.truncate(to - t.constData());
    return t;
}

namespace {
// LF, or the editor's block and line separators, written as CR LF.
template <typename IsBreak> QString withCrLf(const QString &text, IsBreak isBreak)
{
    qsizetype breaks = 0;
    for (const QChar c : text)
        breaks += isBreak(c) ? 1 : 0;
    if (breaks == 0)
        return text;
    QString t(text.size() + breaks, Qt::Uninitialized);
    QChar *to = t.data();
    for (const QChar c : text) {
        if (isBreak(c)) {
            *to++ = u'\r';
            *to++ = u'\n';
        } else {
            *to++ = c;
        }
    }
    return t;
}
} // namespace

QString RichTextBox::toBoxText(const QString &editorText)
{
    return withCrLf(editorText, [](QChar c) { return c == u'\n'; });
}

QString RichTextBox::text() const
{
    // The raw text keeps what toPlainText() would rewrite (a no-break space becomes a blank
    // there); only the editor's block separators and a typed Shift+Enter are line breaks.
    return withCrLf(
        document()->toRawText(), [](QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; });
}

// QPlainTextEdit::setPlainText sets the insertion format on the whole text once more after
// filling it, a second pass nearly as long as the first over a list of 500,000 groups and of
// no use in a box that holds plain text only. The document is filled in one pass, undo off
// and its undo history cleared, and the box then takes a fresh cursor at the start, as
// setPlainText leaves it.
void RichTextBox::setText(const QString &text)
{
    QTextDocument *doc = document();
    doc->setPlainText(toEditorText(text));
    doc->setModified(false);
    setTextCursor(QTextCursor(doc));
}

void RichTextBox::appendAtEnd(const QString &text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toEditorText(text));
}

void RichTextBox::selectAllText()
{
    selectAll();
    setFocus();
}

bool RichTextBox::readTextFile(const QString &path, QString *text, QString *error, TextEncoding *encoding)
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
    DecodedText decoded = decodeAnsiText(bytes);
    if (!decoded.valid || bytes.contains('\0')) {
        if (error)
            *error = QStringLiteral("不是文本文件");
        return false;
    }
    *text = std::move(decoded.text);
    if (encoding)
        *encoding = decoded.encoding;
    return true;
}

bool RichTextBox::writeTextFile(const QString &path, const QString &text, QString *error, TextEncoding encoding)
{
    return saveText(path, encodeAnsiText(text, encoding), error);
}

namespace {
// One spelling per file, so a save back to the loaded file is recognised however it is named.
QString samePathKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
} // namespace

bool RichTextBox::saveFile(const QString &path, QString *error) const
{
    const bool backToLoaded = !m_loadedPath.isEmpty() && samePathKey(path) == m_loadedPath;
    return writeTextFile(path, text(), error, backToLoaded ? m_loadedEncoding : TextEncoding::Utf8);
}

bool RichTextBox::loadFile(const QString &path, QString *error)
{
    QString loaded;
    TextEncoding encoding = TextEncoding::Utf8;
    if (!readTextFile(path, &loaded, error, &encoding))
        return false;
    setText(loaded);
    m_loadedPath = samePathKey(path);
    m_loadedEncoding = encoding;
    return true;
}
