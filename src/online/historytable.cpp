/*
 * Turns the cell texts of a table into lines of issue and numbers. historyDrawLines checks the row
 * count, then picks draw rows with readsAsDrawDate and readsAsIssue and spaces out the third cell
 * with separateNumbers. A failing row is skipped and the rest are still read.
 */
#include "online/historytable.h"

#include "common/textutil.h"

#include <QDate>
#include <QRegularExpression>

bool readsAsDrawDate(const QString &text)
{
    // The \2 demands the same separator twice: 2026-8-20 matches, 2026-8/20 does not.
    static const QRegularExpression written(
        QStringLiteral("^(\\d{4})(?:([-/.])(\\d{1,2})\\2(\\d{1,2})|年(\\d{1,2})月(\\d{1,2})日)$"));
    const QRegularExpressionMatch match = written.match(trimBlanks(text));
    if (!match.hasMatch())
        return false;
    // Group 5 is empty in the separator form, so its length tells which groups hold month and day.
    const bool chinese = match.capturedLength(5) > 0;
    const int year = match.captured(1).toInt();
    const int month = match.captured(chinese ? 5 : 3).toInt();
    const int day = match.captured(chinese ? 6 : 4).toInt();
    // 2026-2-30 matches the pattern and is refused only here.
    return QDate(year, month, day).isValid();
}

bool readsAsIssue(const QString &text)
{
    const QString issue = trimBlanks(text);
    if (issue.isEmpty())
        return false;
    // ASCII digits only: QChar::isDigit would also let full-width and other scripts' digits in.
    for (const QChar c : issue)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString separateNumbers(const QString &cell)
{
    const QString numbers = trimBlanks(cell);
    if (numbers.contains(QLatin1Char(' ')))
        return numbers;
    QStringList pairs;
    for (qsizetype i = 0; i < numbers.size(); i += 2)
        pairs.append(numbers.mid(i, 2));
    return pairs.join(QLatin1Char(' '));
}

QStringList historyDrawLines(const QList<QStringList> &tableRows)
{
    QStringList lines;
    if (tableRows.size() < historyTableMinRows || tableRows.size() > historyTableMaxRows)
        return lines;
    for (const QStringList &cells : tableRows) {
        // The size test comes first because at() needs the cell to exist.
        if (cells.size() != historyRowCells || !readsAsDrawDate(cells.at(0)) || !readsAsIssue(cells.at(1)))
            continue;
        lines.append(trimBlanks(trimBlanks(cells.at(1)) + QLatin1Char(' ') + separateNumbers(cells.at(2))));
    }
    return lines;
}
