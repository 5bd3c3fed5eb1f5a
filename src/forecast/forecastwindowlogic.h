#pragma once

#include <QLocale>
#include <QString>

struct BallRangeTable;

// What the prediction windows decide before and around a run, without a window.

// The count typed into 每次预测 ... 组号码, read as the system's regional settings read
// numbers:
// - blanks (spaces only) around it;
// - an optional sign in front: + or -, or the locale's own signs;
// - digits with at most one decimal point, "." or the locale's (where "." is the locale's
//   group separator it is only that); the locale's group separator may stand between two
//   digits before the point and is read as nothing, whatever the group sizes ("1,000" and
//   "1,00,000" alike);
// - an optional exponent: e or E, an optional sign and digits ("1e3", "2.5E+3").
// Nothing else is a number: no currency sign, brackets, trailing sign or hexadecimal.
// A number is then rounded, halves to even, and must be 1 to 10000. A number of any size is a
// number: one beyond 32 bits, or too long for any floating type, is out of range.
enum class GroupCountStatus { Ok, NotNumber, OutOfRange };
struct GroupCount
{
    GroupCountStatus status = GroupCountStatus::NotNumber;
    qint32 count = 0; // set when Ok
};
GroupCount 检查预测组数(const QString &text, const QLocale &locale = QLocale::system());

// True when every red position keeps at least one number of its range once the excluded
// numbers of the line are taken away. The deletion works on the two-digit list text, so a
// one-digit token only empties a list made of that digit alone (11..11 with "1"). Of a range
// of more than 100,000 numbers (a hand-edited setting) only the first 100,000 are looked at.
bool 过滤号码合法(const QString &excludedLine, const BallRangeTable &ranges);
