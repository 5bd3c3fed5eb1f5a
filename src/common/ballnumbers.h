#pragma once

#include <QList>
#include <QString>

#include <span>

// The ball-number helpers that the parser, the generators and the charts share.

// Puts elements 0..5 into ascending numeric order in place; further elements keep their values.
// With fewer than six elements, those there are sorted.
void 排序6个号码(std::span<qint32> numbers);
// The same on a copy, returned whole, for callers that assign the result back.
QList<qint32> 排序6个号码(QList<qint32> numbers);

// The parity and average rules of candidate groups, also read by the even-count chart.
// Both look at the first seven blank-separated fields of a number text: in a draw's number
// text the six reds and the first blue; in a candidate group (17 or 21 characters) the
// seventh field is missing or the empty field of the double blank, so only the six reds.
// A missing, empty or non-numeric field is skipped; neither function fails.

// The count of even whole numbers among the first seven fields of the text trimmed of
// blanks, 0..7.
qint32 偶数个数(const QString &text);

// The sum of the first seven fields of the untrimmed text, divided by 7 whatever the number
// of fields added, rounded with halves to even. For a candidate: the sum of its six reds / 7.
qint32 七个球平均值(const QString &text);
