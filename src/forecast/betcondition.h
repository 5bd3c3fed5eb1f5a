#pragma once

#include <QString>
#include <QStringList>

class DrawList;

// The bet window's requirement: the six reds of every group contain a chosen count of the
// user's bet numbers. The window checks its line and Combo1 item with 检查投注号码, shows the
// cleaned line whatever the answer, and lends the generator the line and the bounds.

// The two bounds a Combo1 item stands for. 上限 0: exactly 下限 bet numbers among the reds;
// otherwise 下限 to 上限 of them.
struct BetBounds
{
    qint32 投注个数下限 = 0;
    qint32 投注个数上限 = 0;
};

struct BetCheck
{
    bool ok = false;
    // Text3 cleaned up: two-digit numbers 01..33 in the order typed, single blanks, the scan
    // stopped at the first token that is not one. Can exceed the box's 70 characters when
    // one-digit numbers grow; the box keeps its first 70 while count covers them all.
    QString cleanedLine;
    BetBounds bounds;
    // The bet numbers the scan accepted (n).
    qint32 count = 0;
};

// Combo1 "要求出现投注号码的个数：", its fifteen items in order; the setting "投注个数" is the
// position.
const QStringList &投注个数选项();

// The check a run makes before it generates: the bounds of the item and the cleaned line.
// ok when there are at least as many bet numbers as the item can ask for (three for "3个",
// five for "1-5个"); never ok for an item that does not read as counts.
BetCheck 检查投注号码(const QString &comboItem, const QString &text3);

// How many bet tokens of text3 occur in group (each token counts on its own, so a number
// typed twice counts twice); a substring test ignoring letter case.
qint32 投注号码命中数(const QString &group, const QString &text3);

// The bet window's state: the bounds the last check set.
class BetCondition
{
public:
    BetBounds bounds;

    // 检查投注号码, keeping its bounds; the caller puts cleanedLine into Text3.
    BetCheck 判断TEXT3的合法性(const QString &comboItem, const QString &text3);
    // The bet rule for the first 18 characters of a candidate (its reds, the blue never
    // counts) and the current Text3.
    bool 符合投注条件判断(const QString &group, const QString &text3) const;

private:
    // Text3 rarely changes during a run, so its tokens are split once per text.
    mutable QString m_tokensOf;
    mutable QStringList m_tokens;
    mutable bool m_tokensValid = false;
};

// "最近5期未出现号码": the reds 01..33 that none of the five top draws holds, ascending, single
// blanks. The caller puts the newest draw on top first. A list of fewer draws uses the ones
// there are (all 33 reds for an empty list).
QString 最近5期未出现号码(const DrawList &list);
