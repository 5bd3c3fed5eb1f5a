// The history table of the web import, read from the cells' inner texts: the draw lines
// agree with a plain reading of the rows (21 to 30 rows, 7 cells, a real date, an issue of
// ASCII digits), and each line starts with the issue of its row.
#include "fuzzsupport.h"

#include "common/textutil.h"
#include "online/historytable.h"

#include <QDate>
#include <QStringList>

namespace {
bool asciiDigits(QStringView text, qsizetype least, qsizetype most)
{
    if (text.size() < least || text.size() > most)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// yyyy-m-d with one of "-", "/", "." used twice, or yyyy年m月d日; a date of the calendar. The
// reader's pattern ends with "$", which also lets one line break end the text.
bool plainDate(const QString &cell)
{
    QString t = trimBlanks(cell);
    if (t.endsWith(u'\n'))
        t.chop(1);
    if (t.size() < 8 || !asciiDigits(QStringView(t).first(4), 4, 4))
        return false;
    const int year = t.left(4).toInt();
    QStringView rest = QStringView(t).sliced(4);
    QList<QStringView> parts;
    if (rest.startsWith(u'年') && rest.endsWith(u'日')) {
        rest = rest.sliced(1, rest.size() - 2);
        parts = rest.split(u'月');
    } else if (rest.front() == u'-' || rest.front() == u'/' || rest.front() == u'.') {
        parts = rest.sliced(1).split(rest.front());
    }
    if (parts.size() != 2 || !asciiDigits(parts[0], 1, 2) || !asciiDigits(parts[1], 1, 2))
        return false;
    const int month = parts[0].toInt();
    const int day = parts[1].toInt();
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

QStringList plainLines(const QList<QStringList> &rows)
{
    QStringList lines;
    if (rows.size() < 21 || rows.size() > 30)
        return lines;
    for (const QStringList &cells : rows) {
        if (cells.size() != 7 || !plainDate(cells[0]))
            continue;
        const QString issue = trimBlanks(cells[1]);
        if (!asciiDigits(issue, 1, issue.size()))
            continue;
        QString numbers = trimBlanks(cells[2]);
        if (!numbers.contains(u' ')) {
            QStringList pairs;
            for (qsizetype i = 0; i < numbers.size(); i += 2)
                pairs.append(numbers.mid(i, 2));
            numbers = pairs.join(u' ');
        }
        lines.append(trimBlanks(issue + u' ' + numbers));
    }
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Rows at 0x1E and cells at 0x1F, so that a cell's text may hold any other character.
    QList<QStringList> rows;
    const QString text = anyText(fuzzBytes(data, size));
    for (const QString &row : text.split(QChar(0x1e)))
        rows.append(row.split(QChar(0x1f)));
    const QStringList lines = historyDrawLines(rows);
    FUZZ_CHECK(lines == plainLines(rows));
    for (const QString &line : lines)
        FUZZ_CHECK(!line.isEmpty() && line.at(0) >= u'0' && line.at(0) <= u'9');
    return 0;
}
