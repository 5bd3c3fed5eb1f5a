#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class DrawList;

// The histogram logic behind every chart: per-draw values, the sort the chart leaves behind
// and the categories min to max. No window here.

// One bar: a whole value and how many draws have it (0 included).
struct ChartCategory
{
    qint64 value = 0;
    int count = 0;
    QString label() const { return QString::number(value); }
    bool operator==(const ChartCategory &other) const = default;
};

// The charts that write one value per draw into the scratch column before they count.
enum class ValueChart { Difference, PairAverage, EvenCount, SevenAverage };

// A column far outside any draw's numbers (a damaged list file) would ask for millions of
// bars; the chart shows at most this many, from the smallest value up.
constexpr int maxChartCategories = 1000;

// The list column of ball N (1..6 = 红1..红6, 7 = 蓝1, 8 = 蓝2).
constexpr int ballColumn(int ball)
{
    return ball + 1;
}

// The number a cell holds, or nullopt when its text does not convert (an empty 蓝2).
std::optional<double> cellNumber(const QString &text);

// The scratch text one draw gets in a value chart; pair is 0..4 for the difference and the
// average of two. Empty when a cell the value needs holds no number.
QString 统计值(const DrawList &list, int row, ValueChart chart, int pair);
// Writes every draw's value into the scratch column, first row to last.
void 填写统计列(DrawList &list, ValueChart chart, int pair);

// Sorts the list once by the column's text, largest first. SortOrder stays descending, so
// the next header click flips it and sorts ascending.
void 按统计列排序(DrawList &list, int column);

// One category per whole value from the smallest to the largest number in the column;
// empty when no cell holds a number.
std::vector<ChartCategory> 统计分类(const DrawList &list, int column);

// Everything a chart computes before its window opens: the sort, then the categories.
std::vector<ChartCategory> 准备统计图表(DrawList &list, int column);

// Window captions.
QString ballChartCaption(int ball);
QString valueChartCaption(ValueChart chart, const QString &entryText);
