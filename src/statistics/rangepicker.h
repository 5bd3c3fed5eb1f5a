#pragma once

#include <QString>

struct BallRangeTable;

// The range picker of a ball chart: the remembered list positions of section "设置I" and
// the ranges "确定" hands to prediction. No window here.

// Positions to select in the two lists; -1 selects nothing.
struct PickerPositions
{
    int lower = -1;
    int upper = -1;
    bool operator==(const PickerPositions &other) const = default;
};

// 加载MAXMIN's rule for lists of `entries` values that start on the first (lower) and the
// last (upper) entry: a stored text that is not numeric counts as absent, a position the
// list cannot take is ignored, -1 clears the selection.
PickerPositions rememberedPositions(const QString &storedLower, const QString &storedUpper, int entries);
// The same, reading the stored positions of ball N from the settings.
PickerPositions 读取记忆位置(const QString &ball, int entries);

// "确定" of a ball chart: stores both positions under "设置I" (-1 for a list without a
// selection) and, for balls "1" to "6" only, sets that red position's range to the chosen
// values. An empty value text leaves its bound as it was; nothing compares the bounds.
void 保存取值选择(const QString &ball, int lowerPosition, const QString &lowerText, int upperPosition,
    const QString &upperText, BallRangeTable &table);

// The six range lines of Form6Qiu, each ended by CR LF: "球1取值范围:1-33" and so on.
QString 六个球取值范围文本(const BallRangeTable &table);
