#pragma once

#include <QString>

struct BallRangeTable;

// What the prediction windows decide before and around a run, without a window.

// The count typed into 每次预测 ... 组号码: a number as the regional settings read it,
// rounded halves to even, and then 1 to 10000.
enum class GroupCountStatus { Ok, NotNumber, OutOfRange };
struct GroupCount
{
    GroupCountStatus status = GroupCountStatus::NotNumber;
    qint32 count = 0; // set when Ok
};
GroupCount 检查预测组数(const QString &text);

// True when every red position keeps at least one number of its range once the excluded
// numbers of the line are taken away. The deletion works on the two-digit list text, so a
// one-digit token only empties a list made of that digit alone (11..11 with "1").
bool 过滤号码合法(const QString &excludedLine, const BallRangeTable &ranges);
