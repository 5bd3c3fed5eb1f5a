#include "statistics/chartdata.h"

#include "common/ballnumbers.h"
#include "common/drawlist.h"
#include "common/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Cells are nearly always plain two-digit numbers; they skip the general parser, which
// looks up the system locale on every call.
std::optional<qint64> plainDigits(const QString &text)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 9)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// A cell read as a whole number the way every rule converts a number to an integer:
// halves to even, nothing outside the 32-bit range.
std::optional<qint64> cellWhole(const QString &text)
{
    if (const std::optional<qint64> digits = plainDigits(text))
        return digits;
    const std::optional<qint32> value = toInt32(text);
    if (!value)
        return std::nullopt;
    return qint64(*value);
}

constexpr double largestExactWhole = 9007199254740992.0; // 2^53
} // namespace

std::optional<double> cellNumber(const QString &text)
{
    if (const std::optional<qint64> digits = plainDigits(text))
        return double(*digits);
    return numericValue(text);
}

QString 统计值(const DrawList &list, int row, ValueChart chart, int pair)
{
    const auto ball = [&](int n) { return cellWhole(list.cell(row, ballColumn(n))); };
    switch (chart) {
    case ValueChart::Difference: {
        const auto low = ball(pair + 1);
        const auto high = ball(pair + 2);
        return low && high ? twoDigits(*high - *low) : QString();
    }
    case ValueChart::PairAverage: {
        const auto a = ball(pair + 1);
        const auto b = ball(pair + 2);
        return a && b ? twoDigits(qint64(roundHalfUp(double(*a + *b) / 2.0))) : QString();
    }
    case ValueChart::EvenCount:
        return QString::number(偶数个数(list.numberText(row)));
    case ValueChart::SevenAverage: {
        qint64 sum = 0;
        for (int n = 1; n <= 7; ++n) {
            const auto value = ball(n);
            if (!value)
                return QString();
            sum += *value;
        }
        return twoDigits(qint64(roundHalfEven(double(sum) / 7.0)));
    }
    }
    return QString();
}

void 填写统计列(DrawList &list, ValueChart chart, int pair)
{
    std::vector<QString> values;
    values.reserve(size_t(list.count()));
    for (int row = 0; row < list.count(); ++row)
        values.push_back(统计值(list, row, chart, pair));
    list.setColumn(DrawList::ScratchColumn, values);
}

void 按统计列排序(DrawList &list, int column)
{
    list.sortBy(column, 1);
}

std::vector<ChartCategory> 统计分类(const DrawList &list, int column)
{
    std::vector<double> numbers;
    numbers.reserve(size_t(list.count()));
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (int row = 0; row < list.count(); ++row) {
        const std::optional<double> value = cellNumber(list.cell(row, column));
        // Beyond 2^53 a double no longer holds every whole number, and further out a bar's
        // value overflows its qint64; only a damaged list file has such a cell: it gets no bar.
        if (value && std::abs(*value) <= largestExactWhole) {
            numbers.push_back(*value);
            low = std::min(low, *value);
            high = std::max(high, *value);
        }
    }
    if (numbers.empty())
        return {};

    // Categories are the whole values from min to max; a cell such as "5.5" equals none.
    const double first = std::ceil(low);
    const double last = std::min(std::floor(high), first + (maxChartCategories - 1));
    if (last < first)
        return {};
    std::vector<ChartCategory> categories(size_t(last - first) + 1);
    for (size_t i = 0; i < categories.size(); ++i)
        categories[i].value = qint64(first) + qint64(i);
    for (const double value : numbers) {
        if (value >= first && value <= last && std::floor(value) == value)
            ++categories[size_t(value - first)].count;
    }
    return categories;
}

std::vector<ChartCategory> 准备统计图表(DrawList &list, int column)
{
    按统计列排序(list, column);
    return 统计分类(list, column);
}

QString ballChartCaption(int ball)
{
    return QStringLiteral("球%1的图表").arg(ball);
}

QString valueChartCaption(ValueChart chart, const QString &entryText)
{
    switch (chart) {
    case ValueChart::Difference:
        return entryText + QStringLiteral("的差值图表");
    case ValueChart::PairAverage:
        return entryText + QStringLiteral("的平均值图表");
    case ValueChart::EvenCount:
        return QStringLiteral("7位数偶数出现的次数统计图表");
    case ValueChart::SevenAverage:
        return QStringLiteral("7位数的平均值图表");
    }
    return QString();
}
