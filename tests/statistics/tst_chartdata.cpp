// The chart computation and the range picker's rules, without a window.
#include "common/ballrange.h"
#include "common/drawlist.h"
#include "platform/settingsstore.h"
#include "statistics/chartdata.h"
#include "statistics/rangepicker.h"
#include "testsupport.h"

#include <QtTest>

namespace {
// One column's cells as given, the other cells empty.
void fillColumn(DrawList &list, int column, const QStringList &cells)
{
    // Clearing first makes list row i belong to cells.at(i), which setCell below relies on, and
    // lets one test refill the same list.
    list.clear();
    for (int i = 0; i < cells.size(); ++i) {
        const QString issue = QString::number(2007001 + i);
        list.append(DrawList::keyFor(issue), issue);
        list.setCell(i, column, cells.at(i));
    }
}

// "label:count" for every category, in order.
QString describe(const std::vector<ChartCategory> &categories)
{
    QStringList parts;
    for (const ChartCategory &c : categories)
        parts << QStringLiteral("%1:%2").arg(c.label()).arg(c.count);
    // No categories at all join to an empty string, which is what the rows without a usable number
    // expect.
    return parts.join(QLatin1Char(' '));
}

// The draws every value chart below is computed over.
const QStringList workedDraws = {
    "03 08 15 21 29 32 07", // a plain draw: difference 5, pair average 5.5 -> 6, seven 16.4 -> 16, 2 even
    "01 04 09 12 20 33 05", // pair average 2.5 -> 3: halves go up, not to even
    "01 02 03 04 05 06 07 08", // the eighth number takes no part in the even count
    "10 05 12 20 28 33 16", // reds not ascending: a negative difference, written -05
    "03 08  21 29 32 07", // an empty 红3: no value where it is needed
    "", // no numbers at all
};
} // namespace

// Each slot with a _data partner runs once per row that the partner adds. Qt Test calls init
// before every such row, so the reset also happens between rows of one test.
class TestChartData : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestHome(); }

    void drawValues_data();
    void drawValues();
    void valueChartCategories_data();
    void valueChartCategories();
    void categories_data();
    void categories();
    void chartLeavesListSortedLargestFirst();
    void rememberedPositions_data();
    void rememberedPositions();
    void confirmedChoice_data();
    void confirmedChoice();
    void sixRangeLines();
};

void TestChartData::drawValues_data()
{
    // Index into workedDraws, so reordering those draws shifts what every row here expects.
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("differences"); // 球2－球1 .. 球6－球5
    QTest::addColumn<QStringList>("pairAverages");
    QTest::addColumn<QString>("evenCount");
    QTest::addColumn<QString>("sevenAverage");

    // The sum is 115, and 115 / 7 = 16.43 gives 16. Pair averages 11.5 and 30.5 go up to 12 and
    // 31, while 18 and 25 are exact.
    QTest::newRow("plain draw") << 0 << QStringList { "05", "07", "06", "08", "03" }
                                << QStringList { "06", "12", "18", "25", "31" } << "2"
                                << "16";
    // Rounding halves to even would give 02, 06, 10 and 26 for 2.5, 6.5, 10.5 and 26.5, so four of
    // the five averages tell the two rules apart.
    QTest::newRow("half rounds up") << 1 << QStringList { "03", "05", "03", "08", "13" }
                                    << QStringList { "03", "07", "11", "16", "27" } << "3"
                                    << "12";
    // The average leaves out the eighth number too: 1 to 7 sum to 28, and 28 / 7 = 4. Counting the
    // 08 would also make the evens 4 instead of 3.
    QTest::newRow("eight numbers") << 2 << QStringList { "01", "01", "01", "01", "01" }
                                   << QStringList { "02", "03", "04", "05", "06" } << "3"
                                   << "04";
    // 5 - 10 = -5 keeps its sign and pads the digits after it. The sum 124 / 7 = 17.71 goes up to
    // 18.
    QTest::newRow("reds not ascending") << 3 << QStringList { "-05", "07", "08", "08", "05" }
                                        << QStringList { "08", "09", "16", "24", "31" } << "5"
                                        << "18";
    // One missing red blanks both pairs that touch it and the average of seven, but the even count
    // still works on the cells that are there (08 and 32).
    QTest::newRow("empty red cell") << 4 << QStringList { "05", "", "", "08", "03" }
                                    << QStringList { "06", "", "", "25", "31" } << "2"
                                    << "";
    // With nothing to count the even count is "0", not empty, so such a draw still gets a bar in
    // that chart.
    QTest::newRow("no numbers") << 5 << QStringList { "", "", "", "", "" } << QStringList { "", "", "", "", "" } << "0"
                                << "";
}

void TestChartData::drawValues()
{
    QFETCH(int, row);
    QFETCH(QStringList, differences);
    QFETCH(QStringList, pairAverages);
    QFETCH(QString, evenCount);
    QFETCH(QString, sevenAverage);

    DrawList list;
    fillDraws(list, workedDraws);
    // p selects the pair, 0 for balls 1 and 2 up to 4 for balls 5 and 6. The two charts without
    // pairs are asked with 0 below.
    for (int p = 0; p < 5; ++p) {
        QCOMPARE(统计值(list, row, ValueChart::Difference, p), differences.at(p));
        QCOMPARE(统计值(list, row, ValueChart::PairAverage, p), pairAverages.at(p));
    }
    QCOMPARE(统计值(list, row, ValueChart::EvenCount, 0), evenCount);
    QCOMPARE(统计值(list, row, ValueChart::SevenAverage, 0), sevenAverage);
}

void TestChartData::valueChartCategories_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("pair");
    QTest::addColumn<QString>("categories");

    // The first pair gives 05, 03, 01, -05, 05 and an empty value. The bars count five draws, and
    // the whole numbers between -5 and 5 fill the gaps with 0.
    QTest::newRow("球2－球1") << int(ValueChart::Difference) << 0 << "-5:1 -4:0 -3:0 -2:0 -1:0 0:0 1:1 2:0 3:1 4:0 5:2";
    QTest::newRow("(球2+球1)/2") << int(ValueChart::PairAverage) << 0 << "2:1 3:1 4:0 5:0 6:2 7:0 8:1";
    // All six draws are counted here, the one without numbers at 0. The chart of the average below
    // counts four, because two draws have no average.
    QTest::newRow("even count") << int(ValueChart::EvenCount) << 0 << "0:1 1:0 2:2 3:2 4:0 5:1";
    QTest::newRow("average of seven") << int(ValueChart::SevenAverage) << 0
                                      << "4:1 5:0 6:0 7:0 8:0 9:0 10:0 11:0 12:1 13:0 14:0 15:0 16:1 17:0 18:1";
}

void TestChartData::valueChartCategories()
{
    QFETCH(int, chart);
    QFETCH(int, pair);
    QFETCH(QString, categories);

    DrawList list;
    fillDraws(list, workedDraws);
    // The values must be in the scratch column before the next line, which sorts and counts that
    // column.
    填写统计列(list, ValueChart(chart), pair);
    QCOMPARE(describe(准备统计图表(list, DrawList::ScratchColumn)), categories);
}

void TestChartData::categories_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("categories");

    QTest::newRow("1 to 15, gaps at 0") << QStringList { "03", "01", "15", "03" }
                                        << "1:1 2:0 3:2 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0 12:0 13:0 14:0 15:1";
    QTest::newRow("empty 蓝2 left out, 00 counts at 0") << QStringList { "", "00", "02", "", "00" } << "0:2 1:0 2:1";
    // "5" and "05" share one bar. Compared as text they would be two categories.
    QTest::newRow("compared as numbers") << QStringList { "5", "05", "7" } << "5:2 6:0 7:1";
    QTest::newRow("text that is no number") << QStringList { "ab", "09", "1 2" } << "9:1";
    // The two twenty-digit cells are left out rather than clamped, so the bars still run from 5 to
    // 7.
    QTest::newRow("beyond any whole bar value")
        << QStringList { "07", "99999999999999999999", "-99999999999999999999", "05" } << "5:1 6:0 7:1";
    QTest::newRow("single value") << QStringList { "12" } << "12:1";
    // The bars span the smallest to the largest number found, so without a number there is no span
    // and no bar.
    QTest::newRow("no number at all") << QStringList { "", "x" } << "";
    QTest::newRow("empty list") << QStringList {} << "";
}

void TestChartData::categories()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, categories);

    DrawList list;
    fillColumn(list, ballColumn(8), cells);
    QCOMPARE(describe(统计分类(list, ballColumn(8))), categories);
}

void TestChartData::chartLeavesListSortedLargestFirst()
{
    DrawList list;
    fillColumn(list, DrawList::ScratchColumn, { "05", "", "12", "07", "05" });
    // Starting from column 0 ascending means both the sort key and the direction checked below
    // must come from the chart call.
    list.sortBy(0, 0);
    准备统计图表(list, DrawList::ScratchColumn);
    // Equal values stay as separate rows and the empty cell goes last. The extra parentheses keep
    // the commas of the braced list from splitting the macro's arguments.
    QCOMPARE(columnOf(list, DrawList::ScratchColumn), (QStringList { "12", "07", "05", "05", "" }));
    // The shared direction flag stays descending: the next header click flips it to ascending.
    QCOMPARE(list.sortKey(), int(DrawList::ScratchColumn));
    QCOMPARE(list.sortOrder(), 1);

    // A damaged cell far out of range is charted from the smallest value up, within a bound.
    fillColumn(list, DrawList::ScratchColumn, { "01", "99999999" });
    // Without the bound, 1 to 99999999 would ask for almost a hundred million categories.
    const std::vector<ChartCategory> wide = 统计分类(list, DrawList::ScratchColumn);
    QCOMPARE(int(wide.size()), maxChartCategories);
    QCOMPARE(wide.front(), (ChartCategory { 1, 1 }));
}

void TestChartData::rememberedPositions_data()
{
    QTest::addColumn<QString>("storedLower");
    QTest::addColumn<QString>("storedUpper");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");

    // The defaults are what 加载MAXMIN reads when nothing is stored.
    QTest::newRow("nothing stored") << "0"
                                    << "22" << 23 << 0 << 22;
    QTest::newRow("positions 2 and 20") << "2"
                                        << "20" << 23 << 2 << 20;
    // 23 entries have positions 0 to 22, so 30 is brought back to 22, the last one.
    QTest::newRow("upper beyond the list") << "2"
                                           << "30" << 23 << 2 << 22;
    QTest::newRow("upper at the count") << "0"
                                        << "23" << 23 << 0 << 22;
    QTest::newRow("-1 clears") << "-1"
                               << "-1" << 23 << -1 << -1;
    // Only -1 means no selection. Other negative numbers fall back to the first and the last
    // entry.
    QTest::newRow("below -1 ignored") << "-2"
                                      << "-5" << 23 << 0 << 22;
    QTest::newRow("not numeric") << "abc"
                                 << "" << 23 << 0 << 22;
    QTest::newRow("blanks around") << " 3 "
                                   << " 4" << 23 << 3 << 4;
    // The lower result is 0, the first entry, so a number too large for an int is treated like
    // unreadable text.
    QTest::newRow("beyond 32 bits") << "99999999999"
                                    << "99999999999" << 23 << 0 << 22;
    QTest::newRow("empty list") << "0"
                                << "-1" << 0 << -1 << -1;
    // An empty list has no valid position, so even a usable stored number ends as -1.
    QTest::newRow("empty list, stored 5") << "5"
                                          << "5" << 0 << -1 << -1;
}

void TestChartData::rememberedPositions()
{
    QFETCH(QString, storedLower);
    QFETCH(QString, storedUpper);
    QFETCH(int, entries);
    QFETCH(int, lower);
    QFETCH(int, upper);

    // The leading :: picks the free function. Without it the name would find this test's own slot,
    // which takes no arguments.
    QCOMPARE(::rememberedPositions(storedLower, storedUpper, entries), (PickerPositions { lower, upper }));
}

void TestChartData::confirmedChoice_data()
{
    QTest::addColumn<QString>("ball");
    QTest::addColumn<int>("lowerPosition");
    QTest::addColumn<QString>("lowerText");
    QTest::addColumn<int>("upperPosition");
    QTest::addColumn<QString>("upperText");
    QTest::addColumn<int>("min3"); // 球3取值MIN afterwards
    QTest::addColumn<int>("max3");
    QTest::addColumn<int>("min2");
    QTest::addColumn<int>("max2");

    // Two different things are kept: the positions 2 and 25 go to the settings, the texts 5 and 28
    // to the range table.
    QTest::newRow("ball 3, 5 to 28") << "3" << 2 << "5" << 25 << "28" << 5 << 28 << 1 << 33;
    QTest::newRow("ball 2, reversed range kept") << "2" << 18 << "20" << 8 << "10" << 1 << 33 << 20 << 10;
    // The table holds the six reds only, so a blue ball's choice leaves it alone while its
    // positions are still stored.
    QTest::newRow("ball 7, positions only") << "7" << 0 << "1" << 3 << "4" << 1 << 33 << 1 << 33;
    QTest::newRow("ball 8, positions only") << "8" << 1 << "1" << 2 << "2" << 1 << 33 << 1 << 33;
    QTest::newRow("empty lists") << "3" << -1 << "" << -1 << "" << 1 << 33 << 1 << 33;
    // "03" is not taken for ball 3, so the table keeps 1 to 33, yet the positions are stored under
    // a key containing "03".
    QTest::newRow("ball text is compared exactly") << "03" << 2 << "5" << 25 << "28" << 1 << 33 << 1 << 33;
}

void TestChartData::confirmedChoice()
{
    QFETCH(QString, ball);
    QFETCH(int, lowerPosition);
    QFETCH(QString, lowerText);
    QFETCH(int, upperPosition);
    QFETCH(QString, upperText);
    QFETCH(int, min3);
    QFETCH(int, max3);
    QFETCH(int, min2);
    QFETCH(int, max2);

    BallRangeTable table;
    保存取值选择(ball, lowerPosition, lowerText, upperPosition, upperText, table);
    // The fallback "none" tells a missing key from a stored -1, which the empty lists row expects.
    QCOMPARE(
        readStoredSetting(QStringLiteral("设置I"), QStringLiteral("球") + ball + QStringLiteral("取值MIN"), "none"),
        QString::number(lowerPosition));
    QCOMPARE(
        readStoredSetting(QStringLiteral("设置I"), QStringLiteral("球") + ball + QStringLiteral("取值MAX"), "none"),
        QString::number(upperPosition));
    // The table counts from 0, so ball 3 is at index 2 and ball 2 at index 1.
    QCOMPARE(table.min[2], min3);
    QCOMPARE(table.max[2], max3);
    QCOMPARE(table.min[1], min2);
    QCOMPARE(table.max[1], max2);
    for (int k : { 0, 3, 4, 5 })
        QVERIFY(table.min[k] == 1 && table.max[k] == 33);
}

void TestChartData::sixRangeLines()
{
    BallRangeTable table;
    QCOMPARE(六个球取值范围文本(table),
        QStringLiteral("球1取值范围:1-33\r\n球2取值范围:1-33\r\n球3取值范围:1-33\r\n"
                       "球4取值范围:1-33\r\n球5取值范围:1-33\r\n球6取值范围:1-33\r\n"));
    table.min[1] = 30;
    table.max[1] = 10;
    table.min[5] = -4;
    // Every line ends in a break, so the split gives six lines and an empty seventh piece.
    const QStringList lines = 六个球取值范围文本(table).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(1), QStringLiteral("球2取值范围:30-10"));
    // The text is minimum, dash, maximum without any clamping, so -4 and 33 come out as "-4-33".
    QCOMPARE(lines.at(5), QStringLiteral("球6取值范围:-4-33"));
}

// This main creates no GUI application, so tests that need widgets belong in the ui folder's
// programs.
QTEST_GUILESS_MAIN(TestChartData)
#include "tst_chartdata.moc"
