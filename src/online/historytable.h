#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The draws of an operator's history page, read from the inner texts of the cells of the
// page's first table. No browser here: the window hands over the texts it read from the DOM.

// A table is read only when it has this many rows; the pages hold 21 to 30.
inline constexpr int historyTableMinRows = 21;
inline constexpr int historyTableMaxRows = 30;
// A draw row has exactly this many cells: date, issue, the seven numbers, four not read.
inline constexpr int historyRowCells = 7;

// A date as the pages write it: year-month-day with "-", "/" or "." between the parts, or
// 2026年8月20日; blanks around it allowed. Column headings and impossible dates fail.
bool readsAsDrawDate(const QString &text);
// An issue number: digits only, blanks around it allowed.
bool readsAsIssue(const QString &text);
// The number cell, blanks trimmed; a text without blanks is cut into two-character pairs from
// the start (an odd last character stands alone) joined by single blanks.
QString separateNumbers(const QString &cell);

// One DrawLine ("issue numbers", blanks trimmed) for each row of 7 cells that passes the date
// and issue tests, in table order; none unless the table has 21 to 30 rows. Each row is the
// inner texts of its cells.
QStringList historyDrawLines(const QList<QStringList> &tableRows);
