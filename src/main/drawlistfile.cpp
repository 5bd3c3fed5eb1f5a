#include "main/drawlistfile.h"

#include "common/savetext.h"
#include "common/textutil.h"
#include "main/drawlist.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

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

QByteArray serialize(const DrawList &list)
{
    QString text;
    text.reserve(qsizetype(list.count()) * 40);
    for (int r = 0; r < list.count(); ++r) {
        text += list.issue(r);
        text += separator;
        text += list.numberText(r);
        text += separator;
        text += list.cell(r, DrawList::FirstBallColumn);
        text += QLatin1String("\r\n");
    }
    if (list.count() == 0)
        text = QStringLiteral("\r\n");
    QStringEncoder encoder(QStringEncoder::System);
    return encoder.encode(text);
}

LoadResult load(const QString &path, DrawList &list)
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
    QStringDecoder decoder(QStringDecoder::System);
    list.appendRows(parse(decoder.decode(bytes)));
    return LoadResult::Loaded;
}

bool save(const QString &path, const DrawList &list) { return saveText(path, serialize(list)); }
} // namespace DrawListFile
