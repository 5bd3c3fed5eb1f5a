#include "main/drawlistfile.h"

#include "common/drawlist.h"
#include "common/textutil.h"
#include "platform/savetext.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace DrawListFile {
namespace {
const QString separator = QStringLiteral("*=*");

void parseLine(QStringView line, std::vector<DrawRow> &rows)
{
    const QList<QStringView> fields = line.split(separator);
    if (fields.size() < 3)
        return;
    const QString issue = trimBlanks(fields.at(0).toString());
    if (issue.isEmpty())
        return;
    DrawRow row;
    row.key = DrawList::keyFor(issue);
    row.cells[DrawList::IssueColumn] = issue;
    row.cells[DrawList::NumbersColumn] = trimBlanks(fields.at(1).toString());
    rows.push_back(std::move(row));
}

bool isBlank(QStringView line)
{
    for (QChar c : line) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

// A dangling link holds its name as much as a file does: neither is ever written over.
bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// base, base-2, base-3…
QString numbered(const QString &base, int n)
{
    return n <= 1 ? base : base + QLatin1Char('-') + QString::number(n);
}

int firstFree(const QString &base)
{
    int n = 1;
    while (taken(numbered(base, n)))
        ++n;
    return n;
}

enum class NewFile { Written, Taken, Failed };

// Creates the file only where nothing holds the name, so even a file that appears after the
// name was chosen is never replaced. A failed write takes its beginning away again.
NewFile writeNewFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return taken(path) ? NewFile::Taken : NewFile::Failed;
    // flush() reports the write error that close() would only note.
    bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok)
        file.remove();
    return ok ? NewFile::Written : NewFile::Failed;
}

// Writes under numbered(base, n), moving n on past names taken meanwhile; false when the
// write itself fails.
bool writeUnderFreeName(const QString &base, int &n, const QByteArray &bytes)
{
    for (;; ++n) {
        switch (writeNewFile(numbered(base, n), bytes)) {
        case NewFile::Written:
            return true;
        case NewFile::Failed:
            return false;
        case NewFile::Taken:
            break;
        }
    }
}

// unsaved, when given, learns the bytes read when a save of the rows would drop any of them:
// a filled line not loaded (malformed, a repeated issue) or bytes that decode to no text.
LoadResult loadFile(const QString &path, DrawList &list, TextEncoding *encoding, QByteArray *unsaved)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isHidden())
        return LoadResult::Missing;
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return LoadResult::Unreadable;
    const DecodedText decoded = decodeAnsiText(*bytes);
    if (encoding)
        *encoding = decoded.encoding;
    qsizetype filled = 0;
    const int added = list.appendRows(parse(decoded.text, &filled));
    if (unsaved && (added < filled || !decoded.valid))
        *unsaved = *bytes;
    return LoadResult::Loaded;
}

// Fields are trimmed when read, so a blank keeps a field that ends with "*=" (left so by the
// trim of a damaged line) from running into the separator: "x*=" "*=*" would read as "x".
void appendField(QString &text, const QString &field)
{
    text += field;
    if (field.endsWith(QLatin1String("*=")))
        text += QLatin1Char(' ');
    text += separator;
}
} // namespace

std::vector<DrawRow> parse(const QString &text, qsizetype *filledLines)
{
    std::vector<DrawRow> rows;
    qsizetype filled = 0;
    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype n = all.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && all[i] != QLatin1Char('\r') && all[i] != QLatin1Char('\n'))
            continue;
        const QStringView line = all.mid(start, i - start);
        filled += isBlank(line) ? 0 : 1;
        parseLine(line, rows);
        if (i + 1 < n && all[i] == QLatin1Char('\r') && all[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (filledLines)
        *filledLines = filled;
    return rows;
}

QByteArray serialize(const DrawList &list, TextEncoding encoding)
{
    QString text;
    text.reserve(qsizetype(list.count()) * 40);
    for (int r = 0; r < list.count(); ++r) {
        appendField(text, list.issue(r));
        appendField(text, list.numberText(r));
        text += list.cell(r, DrawList::FirstBallColumn);
        text += QLatin1String("\r\n");
    }
    if (list.count() == 0)
        text = QStringLiteral("\r\n");
    return encodeAnsiText(text, encoding);
}

LoadResult load(const QString &path, DrawList &list, TextEncoding *encoding)
{
    return loadFile(path, list, encoding, nullptr);
}

bool save(const QString &path, const DrawList &list, TextEncoding encoding)
{
    return saveText(path, serialize(list, encoding));
}

LoadResult Session::load(DrawList &list)
{
    m_unsaved.clear();
    m_result = loadFile(m_path, list, &m_encoding, &m_unsaved);
    m_loadStamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (unreadable())
        m_newNumber = firstFree(newBase());
    return m_result;
}

QString Session::newBase() const
{
    return m_path + QStringLiteral(".new");
}

QString Session::savePath() const
{
    return unreadable() && QFile::exists(m_path) ? numbered(newBase(), m_newNumber) : m_path;
}

bool Session::save(const DrawList &list)
{
    const QByteArray bytes = serialize(list, m_encoding);
    if (savePath() != m_path) {
        if (m_newPathOurs)
            return saveText(savePath(), bytes);
        m_newPathOurs = writeUnderFreeName(newBase(), m_newNumber, bytes);
        return m_newPathOurs;
    }
    if (!m_unsaved.isEmpty()) {
        const QString base = m_path + QStringLiteral(".skipped-") + m_loadStamp;
        int n = 1;
        if (!writeUnderFreeName(base, n, m_unsaved))
            return false; // the lines stay in the file until they are kept elsewhere
        m_skippedCopy = numbered(base, n);
        m_unsaved = QByteArray();
    }
    return saveText(m_path, bytes);
}
} // namespace DrawListFile
