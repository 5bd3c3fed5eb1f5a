#include "main/drawlistfile.h"

#include "common/drawlist.h"
#include "common/textutil.h"
#include "platform/savetext.h"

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

std::vector<DrawRow> parse(const QString &text)
{
    std::vector<DrawRow> rows;
    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype n = all.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && all[i] != QLatin1Char('\r') && all[i] != QLatin1Char('\n'))
            continue;
        parseLine(all.mid(start, i - start), rows);
        if (i + 1 < n && all[i] == QLatin1Char('\r') && all[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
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
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isHidden())
        return LoadResult::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadResult::Unreadable;
    const DecodedText decoded = decodeAnsiText(bytes);
    if (encoding)
        *encoding = decoded.encoding;
    list.appendRows(parse(decoded.text));
    return LoadResult::Loaded;
}

bool save(const QString &path, const DrawList &list, TextEncoding encoding)
{
    return saveText(path, serialize(list, encoding));
}

LoadResult Session::load(DrawList &list)
{
    m_result = DrawListFile::load(m_path, list, &m_encoding);
    return m_result;
}

QString Session::savePath() const
{
    return unreadable() && QFile::exists(m_path) ? m_path + QStringLiteral(".new") : m_path;
}

bool Session::save(const DrawList &list) const
{
    return DrawListFile::save(savePath(), list, m_encoding);
}
} // namespace DrawListFile
