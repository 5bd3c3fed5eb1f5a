// The chart values over a list with damaged cells: each value agrees with the rule read
// plainly from the cells, the categories run whole value by whole value with counts that
// match the cells, at most maxChartCategories of them, and the chart's sort changes nothing
// the histogram counts.
#include "fuzzsupport.h"

#include "common/ballnumbers.h"
#include "common/drawlist.h"
#include "common/textutil.h"
#include "statistics/chartdata.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <map>

namespace {
// A ball cell as every rule converts it to a whole number: halves to even, 32 bits.
std::optional<qint64> plainWhole(const QString &cell)
{
    const std::optional<double> value = cellNumber(cell);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint64(rounded);
}

QString plainValue(const DrawList &list, int row, ValueChart chart, int pair)
{
    const auto ball = [&](int n) { return plainWhole(list.cell(row, ballColumn(n))); };
    switch (chart) {
    case ValueChart::Difference: {
        const auto low = ball(pair + 1);
        const auto high = ball(pair + 2);
        return low && high ? twoDigits(*high - *low) : QString();
    }
    case ValueChart::PairAverage: {
        const auto a = ball(pair + 1);
        const auto b = ball(pair + 2);
        return a && b ? twoDigits(qint64(std::floor(double(*a + *b) / 2.0 + 0.5))) : QString();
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
        return twoDigits(qint64(std::nearbyint(double(sum) / 7.0)));
    }
    }
    return QString();
}

// Every exactly whole value of the column within 2^53, with its count.
std::map<qint64, int> plainCounts(const DrawList &list, int column, bool *any)
{
    std::map<qint64, int> counts;
    *any = false;
    for (int row = 0; row < list.count(); ++row) {
        const std::optional<double> value = cellNumber(list.cell(row, column));
        if (!value || std::abs(*value) > 9007199254740992.0)
            continue;
        *any = true;
        if (std::floor(*value) == *value)
            ++counts[qint64(*value)];
    }
    return counts;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Rows at "\n", cells at tab: a list file's rows after the split, damaged anyhow.
    std::vector<DrawRow> rows;
    const QStringList lines = anyText(fuzzBytes(data, size)).split(u'\n');
    for (qsizetype r = 0; r < lines.size() && r < 200; ++r) {
        DrawRow row;
        row.key = QStringLiteral("A%1").arg(r);
        const QStringList cells = lines.at(r).split(u'\t');
        for (qsizetype c = 0; c < cells.size() && c < DrawList::ColumnCount; ++c)
            row.cells[size_t(c)] = cells.at(c);
        rows.push_back(std::move(row));
    }
    DrawList list;
    list.appendRows(std::move(rows));

    for (int row = 0; row < list.count(); ++row) {
        for (const ValueChart chart : { ValueChart::Difference, ValueChart::PairAverage })
            for (int pair = 0; pair < 5; ++pair)
                FUZZ_CHECK(统计值(list, row, chart, pair) == plainValue(list, row, chart, pair));
        for (const ValueChart chart : { ValueChart::EvenCount, ValueChart::SevenAverage })
            FUZZ_CHECK(统计值(list, row, chart, 0) == plainValue(list, row, chart, 0));
    }

    for (int column = 0; column < DrawList::ColumnCount; ++column) {
        const std::vector<ChartCategory> categories = 统计分类(list, column);
        bool any = false;
        const std::map<qint64, int> counts = plainCounts(list, column, &any);
        FUZZ_CHECK(categories.size() <= size_t(maxChartCategories));
        FUZZ_CHECK(any || categories.empty());
        for (size_t i = 0; i < categories.size(); ++i) {
            FUZZ_CHECK(i == 0 || categories[i].value == categories[i - 1].value + 1);
            const auto it = counts.find(categories[i].value);
            FUZZ_CHECK(categories[i].count == (it == counts.end() ? 0 : it->second));
        }
        // Every whole value between the first bar and the last one has its bar.
        if (!categories.empty()) {
            for (const auto &[value, count] : counts) {
                if (value >= categories.front().value && value <= categories.back().value)
                    FUZZ_CHECK(categories[size_t(value - categories.front().value)].count == count);
                FUZZ_CHECK(value >= categories.front().value);
            }
        }
    }

    // The chart sorts the list by its column first; the histogram stays the same.
    const int column = size > 0 ? data[0] % DrawList::ColumnCount : 0;
    const std::vector<ChartCategory> before = 统计分类(list, column);
    FUZZ_CHECK(准备统计图表(list, column) == before);
    return 0;
}
