// The chart window, its range picker and the range windows, driven through the real widgets.
#include "common/ballrange.h"
#include "common/drawlist.h"
#include "common/processvalues.h"
#include "main/ui/mainform.h"
#include "nextwindow.h"
#include "platform/settingsstore.h"
#include "statistics/chartdata.h"
#include "statistics/rangepicker.h"
#include "statistics/ui/form6qiu.h"
#include "statistics/ui/formchart.h"
#include "statistics/ui/optionform.h"
#include "testsupport.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {
// A key as the settings file holds it.
QString ballKeyText(const QString &ball, bool upper)
{
    // Ball "3" gives 球3取值MIN or 球3取值MAX. An empty ball leaves just the fixed parts, which the
    // value chart test uses to look for a stray entry.
    return QStringLiteral("球") + ball + (upper ? QStringLiteral("取值MAX") : QStringLiteral("取值MIN"));
}

// 33 draws in which every ball column runs from 01 to 33: each picker lists 1 to 33.
QStringList fullRangeDraws()
{
    // Draw v is the number v eight times over, so in any ball's picker the text v sits at position
    // v - 1. The stored positions expected by the tests depend on that.
    QStringList draws;
    for (int v = 1; v <= 33; ++v) {
        const QString n = QString::number(v).rightJustified(2, QLatin1Char('0'));
        draws << QStringList(8, n).join(QLatin1Char(' '));
    }
    return draws;
}

QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The labels of the count axis as it paints them ("%d" cuts a value to its whole part); a tick
// that is not a whole count is shown with a "?" so that a test sees it.
QStringList countLabels(const QValueAxis *axis)
{
    QStringList labels;
    // A QValueAxis has at least two ticks, so the division by ticks - 1 below is never by zero.
    const int ticks = axis->tickCount();
    for (int i = 0; i < ticks; ++i) {
        // Ticks are evenly spaced from min to max: 0 to 8 with 5 ticks gives 0, 2, 4, 6, 8. The
        // difference is a qreal, so the division keeps its fraction.
        const qreal value = axis->min() + (axis->max() - axis->min()) * i / (ticks - 1);
        // A tick at 0.5 becomes "0?". Without the mark it would look like an ordinary 0.
        labels << QString::number(qint64(value)) + (value == std::floor(value) ? QString() : QStringLiteral("?"));
    }
    return labels;
}

// What a test saw in an open chart window.
struct Seen
{
    // Plain copies taken while the window is open, so the checks that follow need not touch the
    // window again.
    QString caption;
    QString ball;
    bool picker = false;
    QStringList labels;
    QList<qreal> counts;
    QStringList lowerItems;
    QStringList countLabels;
    QString lower;
    QString upper;
    // Not filled by look, since it comes from the draw list and not from the chart; the value
    // chart test sets it itself.
    QStringList scratch;
    // Starts as true so that a check for a disabled button fails if the callback never ran.
    bool starterEnabled = true;
};

// Call this from inside the window's callback: isVisible is true only while the window itself is
// shown, and the starting button is disabled only while the chart is open.
Seen look(FormChart *form, const QPushButton *starter = nullptr)
{
    Seen seen;
    seen.caption = form->windowTitle();
    seen.ball = form->Text1->text();
    seen.picker = form->Picture1->isVisible();
    seen.labels = form->categoryAxis()->categories();
    for (int i = 0; i < form->barSet()->count(); ++i)
        seen.counts << form->barSet()->at(i);
    seen.lowerItems = items(form->Combo1);
    seen.countLabels = countLabels(form->countAxis());
    seen.lower = form->Combo1->currentText();
    seen.upper = form->Combo2->currentText();
    // Without a starter there is nothing to read, and the field keeps its neutral value true.
    seen.starterEnabled = starter ? starter->isEnabled() : true;
    return seen;
}

// Unpadded, like the chart labels and picker entries, and usable across zero: -5 to 5 gives eleven
// texts.
QStringList range(int from, int to)
{
    QStringList texts;
    for (int v = from; v <= to; ++v)
        texts << QString::number(v);
    return texts;
}

// The fallback "none" can't be mistaken for a stored position, not even for -1.
QString stored(const QString &ball, bool upper)
{
    return readStoredSetting(QStringLiteral("设置I"), ballKeyText(ball, upper), QStringLiteral("none"));
}
} // namespace

// The windows block their caller until they close. Each test therefore registers a callback with
// onNextWindow first, then opens the window; the callback reads it and has to close it, or the
// opening call would not return.
class TestStatisticsWindows : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetTestHome();
        // The range table is shared by the whole process, so a range confirmed in one row would
        // otherwise still be there in the next.
        Shared::ballRangeTable = BallRangeTable();
    }

    void ballChartFromMainWindow();
    void rememberedPositions_data();
    void rememberedPositions();
    void pickerConfirm_data();
    void pickerConfirm();
    void valueChartUsesScratchColumn();
    void emptyListOpensEmptyCharts_data();
    void emptyListOpensEmptyCharts();
    void countAxisTicks_data();
    void countAxisTicks();
    void optionFormFollowsThePicker();
    void menusOpenTheRangeWindows();
};

void TestStatisticsWindows::ballChartFromMainWindow()
{
    MainForm form;
    fillDraws(form.drawList(),
        { "03 16 17 18 19 20 05", "01 16 17 18 19 20 05", "15 16 17 18 19 20 05", "03 16 17 18 19 20 05",
            "07 16 17 18 19 20 05" });
    // The first entry is ball 1, whose values in the draws below the form are 03, 01, 15, 03 and
    // 07.
    form.Combo1->setCurrentIndex(0);
    Seen seen;
    // Must be registered before the click, which returns only after the chart has closed.
    auto opened = onNextWindow<FormChart>([&](FormChart *chart) {
        seen = look(chart, form.Command3);
        chart->close(); // the close box stores nothing
    });
    QTest::mouseClick(form.Command3, Qt::LeftButton);

    QCOMPARE(seen.caption, QStringLiteral("球1的图表"));
    QCOMPARE(seen.ball, QStringLiteral("1"));
    QVERIFY(seen.picker);
    // The button that opened the chart is disabled while the chart is open and enabled again after
    // it closes, as checked further down.
    QVERIFY(!seen.starterEnabled);
    QCOMPARE(seen.labels, range(1, 15));
    // One bar for each whole number from 1 to 15: 1, 7 and 15 occur once, 3 twice, the rest are
    // gaps at 0.
    QCOMPARE(seen.counts, (QList<qreal> { 1, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1 }));
    QCOMPARE(seen.lowerItems, range(1, 15));
    // Nothing is stored yet, so the lists start at their first and last entry.
    QCOMPARE(seen.lower, QStringLiteral("1"));
    QCOMPARE(seen.upper, QStringLiteral("15"));

    QVERIFY(form.Command3->isEnabled());
    QCOMPARE(stored("1", false), QStringLiteral("none"));
    QCOMPARE(Shared::ballRangeTable.min[0], 1);
    QCOMPARE(Shared::ballRangeTable.max[0], 33);
    // The list stays sorted by the charted column, largest first ...
    QCOMPARE(columnOf(form.drawList(), 2), (QStringList { "15", "07", "03", "03", "01" }));
    // ... and the next header click sorts ascending.
    form.ListView1_ColumnClick(1);
    // Header clicks count from 1 while columnOf counts from 0, so click 1 sorts column 0, the
    // issue numbers.
    QCOMPARE(columnOf(form.drawList(), 0), (QStringList { "2007001", "2007002", "2007003", "2007004", "2007005" }));
}

void TestStatisticsWindows::rememberedPositions_data()
{
    QTest::addColumn<bool>("lowerDrawAdded"); // draws with 红3 = 2 added to the history
    QTest::addColumn<QString>("storedLower");
    QTest::addColumn<QString>("storedUpper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");

    // Ball 3 runs from 3 to 25, so position p shows p + 3: 2 gives 5 and 20 gives 23.
    QTest::newRow("positions 2 and 20") << false << "2"
                                        << "20"
                                        << "5"
                                        << "23";
    // The added draw makes the list start at 2, so the same positions now show 4 and 22. What is
    // remembered is the place in the list, not the value.
    QTest::newRow("same positions, smaller minimum") << true << "2"
                                                     << "20"
                                                     << "4"
                                                     << "22";
    // The list has 23 entries, so position 30 falls back to the last one, 25.
    QTest::newRow("upper position beyond the list") << false << "2"
                                                    << "30"
                                                    << "5"
                                                    << "25";
    QTest::newRow("-1 selects nothing") << false << "-1"
                                        << "-1"
                                        << ""
                                        << "";
}

void TestStatisticsWindows::rememberedPositions()
{
    QFETCH(bool, lowerDrawAdded);
    QFETCH(QString, storedLower);
    QFETCH(QString, storedUpper);
    QFETCH(QString, lower);
    QFETCH(QString, upper);

    QStringList draws;
    // The third red takes each value from 3 to 25 once, padded to two digits like the rest of the
    // draw.
    for (int v = 3; v <= 25; ++v)
        draws << QStringLiteral("01 02 %1 26 27 28 05").arg(v, 2, 10, QLatin1Char('0'));
    if (lowerDrawAdded)
        draws << QStringLiteral("01 01 02 26 27 28 05");
    DrawList list;
    fillDraws(list, draws);
    // Both positions have to be stored before the chart opens, because the lists are already set
    // when the callback looks at them.
    writeStoredSetting(QStringLiteral("设置I"), ballKeyText("3", false), storedLower);
    writeStoredSetting(QStringLiteral("设置I"), ballKeyText("3", true), storedUpper);

    Seen seen;
    auto opened = onNextWindow<FormChart>([&](FormChart *chart) {
        seen = look(chart);
        chart->close();
    });
    频率统计图表(list, 3);
    QCOMPARE(seen.lower, lower);
    QCOMPARE(seen.upper, upper);
}

void TestStatisticsWindows::pickerConfirm_data()
{
    QTest::addColumn<QString>("ball");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<bool>("confirm"); // false: the close box
    QTest::addColumn<QString>("storedLower");
    QTest::addColumn<QString>("storedUpper");
    QTest::addColumn<int>("k"); // red position whose range is checked
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    // The lists run from 1 to 33, so the text 5 is stored as position 4 and 28 as 27, while the
    // range gets the texts themselves.
    QTest::newRow("ball 3, 5 to 28") << "3"
                                     << "5"
                                     << "28" << true << "4"
                                     << "27" << 3 << 5 << 28;
    // A lower limit above the upper one is neither swapped nor refused.
    QTest::newRow("ball 2, 20 to 10 kept") << "2"
                                           << "20"
                                           << "10" << true << "19"
                                           << "9" << 2 << 20 << 10;
    QTest::newRow("ball 6, full range") << "6"
                                        << "1"
                                        << "33" << true << "0"
                                        << "32" << 6 << 1 << 33;
    // A blue ball has no range of its own, so a red position is checked instead to show that it
    // kept 1 to 33.
    QTest::newRow("ball 7, positions only") << "7"
                                            << "2"
                                            << "9" << true << "1"
                                            << "8" << 1 << 1 << 33;
    QTest::newRow("ball 8, positions only") << "8"
                                            << "4"
                                            << "30" << true << "3"
                                            << "29" << 6 << 1 << 33;
    // The lists are changed first and then dropped by closing, so neither the settings nor the
    // range may show 5 or 28.
    QTest::newRow("close box stores nothing") << "3"
                                              << "5"
                                              << "28" << false << "none"
                                              << "none" << 3 << 1 << 33;
}

void TestStatisticsWindows::pickerConfirm()
{
    QFETCH(QString, ball);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(bool, confirm);
    QFETCH(QString, storedLower);
    QFETCH(QString, storedUpper);
    QFETCH(int, k);
    QFETCH(int, min);
    QFETCH(int, max);

    DrawList list;
    fillDraws(list, fullRangeDraws());
    auto opened = onNextWindow<FormChart>([&](FormChart *chart) {
        // Chosen by text, so that the stored position is worked out by the window and not given by
        // the test.
        chart->Combo1->setCurrentIndex(chart->Combo1->findText(lower));
        chart->Combo2->setCurrentIndex(chart->Combo2->findText(upper));
        if (confirm)
            QTest::mouseClick(chart->Command1, Qt::LeftButton);
        else
            chart->close();
    });
    频率统计图表(list, ball.toInt());

    QCOMPARE(stored(ball, false), storedLower);
    QCOMPARE(stored(ball, true), storedUpper);
    QCOMPARE(Shared::ballRangeTable.min[k - 1], min);
    QCOMPARE(Shared::ballRangeTable.max[k - 1], max);
    int changed = 0;
    // Adds 1 for every red whose range differs from 1 to 33; the comparison is evaluated before
    // the addition.
    for (int i = 0; i < 6; ++i)
        changed += Shared::ballRangeTable.min[i] != 1 || Shared::ballRangeTable.max[i] != 33;
    // At most one, not exactly one: blue balls, the close box and ball 6 set to its full range
    // leave all six as they were.
    QVERIFY(changed <= 1);
}

void TestStatisticsWindows::valueChartUsesScratchColumn()
{
    MainForm form;
    fillDraws(form.drawList(),
        { "03 08 15 21 29 32 07", "01 04 09 12 20 33 05", "01 02 03 04 05 06 07 08", "10 05 12 20 28 33 16",
            "03 08  21 29 32 07", "" });
    // The first entry is the pair of balls 1 and 2, so the chart shows their difference.
    form.Combo2->setCurrentIndex(0);
    Seen seen;
    auto opened = onNextWindow<FormChart>([&](FormChart *chart) {
        seen = look(chart, form.Command5);
        // Has to be read here, because the column is empty again once the chart has closed.
        seen.scratch = columnOf(form.drawList(), DrawList::ScratchColumn);
        // Closes with the confirm button on purpose: in a chart without a picker even that must
        // store nothing.
        QTest::mouseClick(chart->Command1, Qt::LeftButton);
    });
    QTest::mouseClick(form.Command5, Qt::LeftButton);

    QCOMPARE(seen.caption, QStringLiteral("球2－球1的差值图表"));
    QVERIFY(!seen.picker);
    QVERIFY(!seen.starterEnabled);
    // While the window is open the main window's last column shows the values, largest first.
    QCOMPARE(seen.scratch, (QStringList { "05", "05", "03", "01", "-05", "" }));
    QCOMPARE(seen.labels, range(-5, 5));
    // Eleven bars from -5 to 5. The draw without numbers has no difference, so the bars add up to
    // five for six draws.
    QCOMPARE(seen.counts, (QList<qreal> { 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2 }));

    QVERIFY(form.Command5->isEnabled());
    // The values are wiped from all six rows after closing.
    QCOMPARE(columnOf(form.drawList(), DrawList::ScratchColumn), QStringList(6, QString()));
    // Wiping the values leaves the rows in the chart's order: differences 5, 5, 3, 1, -5 and then
    // the empty one. The two draws with 5 keep their earlier order.
    QCOMPARE(columnOf(form.drawList(), 0),
        (QStringList { "2007001", "2007005", "2007002", "2007003", "2007004", "2007006" }));
    // The key is built with an empty ball, the place where a confirmed choice without a ball
    // number would end up.
    QCOMPARE(readStoredSetting(QStringLiteral("设置I"), ballKeyText("", false), "none"), QStringLiteral("none"));
    form.ListView1_ColumnClick(4); // 红2, ascending
    // Click 4 sorts column 3. An empty cell comes first in ascending order, the reverse of its
    // place in the chart's order.
    QCOMPARE(columnOf(form.drawList(), 3), (QStringList { "", "02", "04", "05", "08", "08" }));
}

void TestStatisticsWindows::emptyListOpensEmptyCharts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");

    // The first value is either a button's name or the text of a menu item; the test looks it up
    // among the buttons first.
    QTest::newRow("频率统计") << "Command3"
                              << "球1的图表";
    QTest::newRow("差值统计") << "Command5"
                              << "球2－球1的差值图表";
    QTest::newRow("平均值统计") << "Command6"
                                << "(球2+球1)/2的平均值图表";
    QTest::newRow("七个球总和之平均统计 button") << "Command7"
                                                 << "7位数的平均值图表";
    QTest::newRow("七个球偶数出现率统计 button") << "Command12"
                                                 << "7位数偶数出现的次数统计图表";
    QTest::newRow("七个球总和之平均统计 menu") << "七个球总和之平均统计"
                                               << "7位数的平均值图表";
    QTest::newRow("七个球偶数出现率统计 menu") << "七个球偶数出现率统计"
                                               << "7位数偶数出现的次数统计图表";
}

void TestStatisticsWindows::emptyListOpensEmptyCharts()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);

    MainForm form;
    Seen seen;
    auto opened = onNextWindow<FormChart>([&](FormChart *chart) {
        seen = look(chart);
        QTest::mouseClick(chart->Command1, Qt::LeftButton);
    });
    const QMap<QString, QPushButton *> buttons = { { "Command3", form.Command3 }, { "Command5", form.Command5 },
        { "Command6", form.Command6 }, { "Command7", form.Command7 }, { "Command12", form.Command12 } };
    // A command that matches neither a button nor a menu item opens nothing, and the caption check
    // below then fails.
    if (buttons.contains(command)) {
        QTest::mouseClick(buttons.value(command), Qt::LeftButton);
    } else {
        for (QAction *action : form.menu统计->actions())
            if (action->text() == command)
                action->trigger();
    }

    // This check comes first for a reason: the empty lists below would also pass if no window had
    // opened.
    QCOMPARE(seen.caption, caption);
    QVERIFY(seen.labels.isEmpty());
    QVERIFY(seen.counts.isEmpty());
    QVERIFY(seen.lowerItems.isEmpty());
    // Even without bars the axis keeps a real span, 0 to 1, with whole labels.
    QCOMPARE(seen.countLabels, (QStringList { "0", "1" }));
    // A ball chart's "确定" stores -1 for both lists and changes no range.
    const bool ballChart = command == QLatin1String("Command3");
    // An empty combo box has no current entry and reports -1, and that is what gets stored. The
    // value charts leave ball 1's keys untouched.
    QCOMPARE(stored("1", false), ballChart ? QStringLiteral("-1") : QStringLiteral("none"));
    QCOMPARE(stored("1", true), ballChart ? QStringLiteral("-1") : QStringLiteral("none"));
    QCOMPARE(Shared::ballRangeTable.min[0], 1);
    QCOMPARE(Shared::ballRangeTable.max[0], 33);
}

void TestStatisticsWindows::countAxisTicks_data()
{
    QTest::addColumn<QList<int>>("counts"); // one bar each
    QTest::addColumn<QStringList>("labels"); // of the count axis, bottom to top; empty: only checked
    QTest::newRow("no bar") << QList<int> {} << QStringList { "0", "1" };
    QTest::newRow("all bars zero") << QList<int> { 0, 0, 0 } << QStringList { "0", "1" };
    QTest::newRow("tallest bar 1") << QList<int> { 0, 1, 1 } << QStringList { "0", "1", "2" };
    QTest::newRow("tallest bar 5") << QList<int> { 5, 2 } << QStringList { "0", "1", "2", "3", "4", "5", "6" };
    // Steps of 1 from 0 to 8 would take nine labels, more than the seven allowed, so the step
    // becomes 2.
    QTest::newRow("tallest bar 7") << QList<int> { 7 } << QStringList { "0", "2", "4", "6", "8" };
    // 25 bars of height 1 give the same axis as one such bar: the labels follow the tallest bar,
    // not the number of bars.
    QTest::newRow("tallest bar 1, crowded") << QList<int>(25, 1) << QStringList { "0", "1", "2" };
    // From here on no exact labels are given; these rows are held only to the general rules at the
    // end of the test.
    QTest::newRow("tallest bar 37") << QList<int> { 37, 3 } << QStringList {};
    QTest::newRow("tallest bar 999") << QList<int> { 999 } << QStringList {};
    QTest::newRow("tallest bar 123456") << QList<int> { 123456, 1 } << QStringList {};
}

void TestStatisticsWindows::countAxisTicks()
{
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, labels);
    std::vector<ChartCategory> categories;
    for (int i = 0; i < counts.size(); ++i)
        categories.push_back({ i + 1, counts.at(i) });
    FormChart form;
    // The bars are set directly, without draws or a list, so counts as large as 123456 need no
    // history behind them.
    form.setCategories(categories);

    const QStringList seen = countLabels(form.countAxis());
    if (!labels.isEmpty())
        QCOMPARE(seen, labels);
    // Whole counts only, each once, from 0 up past the tallest bar.
    QVERIFY2(!seen.join(QString()).contains(QLatin1Char('?')), qPrintable(seen.join(QLatin1Char(' '))));
    // The set drops duplicates, so a smaller size means that two ticks carry the same label.
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), seen.size());
    QCOMPARE(form.countAxis()->min(), 0.0);
    // The empty case is tested first because max_element would then return the end iterator, which
    // must not be dereferenced.
    QVERIFY(counts.isEmpty() || form.countAxis()->max() >= *std::max_element(counts.begin(), counts.end()));
    // The row with tallest bar 5 reaches this limit with the labels 0 to 6.
    QVERIFY(seen.size() <= 7);
}

void TestStatisticsWindows::optionFormFollowsThePicker()
{
    DrawList list;
    fillDraws(list, fullRangeDraws());
    // A reversed range for ball 2, set before the window exists, makes its values easy to tell
    // from the default 1 to 33.
    Shared::ballRangeTable.min[1] = 30;
    Shared::ballRangeTable.max[1] = 10;
    OptionForm window(list);
    window.show();
    // Reads the labels anew on each call, so the same expression serves before and after every
    // change.
    const auto shown = [&] { return window.Label1->text() + QStringLiteral(" --- ") + window.Label4->text(); };
    QCOMPARE(window.windowTitle(), QStringLiteral("设置"));
    QCOMPARE(window.Combo1->currentText(), QStringLiteral("1"));
    QCOMPARE(shown(), QStringLiteral("1 --- 33"));
    window.Combo1->setCurrentIndex(1);
    QCOMPARE(shown(), QStringLiteral("30 --- 10"));

    // A blue ball has no range: the labels keep ball 2's values, also after its chart.
    window.Combo1->setCurrentIndex(6);
    QCOMPARE(shown(), QStringLiteral("30 --- 10"));
    Seen seen;
    auto opened = onNextWindow<FormChart>([&](FormChart *chart) {
        seen = look(chart, window.Command3);
        QTest::mouseClick(chart->Command1, Qt::LeftButton);
    });
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(seen.caption, QStringLiteral("球7的图表"));
    QVERIFY(seen.picker);
    QVERIFY(!seen.starterEnabled);
    QVERIFY(window.Command3->isEnabled());
    QCOMPARE(shown(), QStringLiteral("30 --- 10"));
    // Confirmed without touching the lists: nothing was stored for ball 7, so the upper list stood
    // at its last entry, 33, at position 32.
    QCOMPARE(stored("7", true), QStringLiteral("32"));

    // A range confirmed in the picker shows at once.
    window.Combo1->setCurrentIndex(2);
    // Each chart opened in this test gets a callback of its own, registered before the click that
    // opens it.
    opened = onNextWindow<FormChart>([&](FormChart *chart) {
        chart->Combo1->setCurrentIndex(chart->Combo1->findText("5"));
        chart->Combo2->setCurrentIndex(chart->Combo2->findText("28"));
        QTest::mouseClick(chart->Command1, Qt::LeftButton);
    });
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(shown(), QStringLiteral("5 --- 28"));

    // The close box of the chart changes nothing.
    opened = onNextWindow<FormChart>([&](FormChart *chart) {
        // Moves the lower list to "1" before closing, so a window that took over unconfirmed
        // choices would show 1 --- 28.
        chart->Combo1->setCurrentIndex(0);
        chart->close();
    });
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(shown(), QStringLiteral("5 --- 28"));

    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QVERIFY(!window.isVisible());

    Form6Qiu overview;
    QCOMPARE(overview.windowTitle(), QStringLiteral("目前6个球设置的范围"));
    // The overview is created after the changes and shows both sources at once: ball 2 as set in
    // the table directly, ball 3 as confirmed in the picker.
    QCOMPARE(overview.text(),
        QStringLiteral("球1取值范围:1-33\r\n球2取值范围:30-10\r\n球3取值范围:5-28\r\n"
                       "球4取值范围:1-33\r\n球5取值范围:1-33\r\n球6取值范围:1-33\r\n"));
    // The document gives back each break as a single line feed, so six breaks split the text into
    // seven pieces, the last one empty.
    QCOMPARE(
        overview.Text1->document()->toPlainText().split(QLatin1Char('\n')).size(), 7); // six lines and the last break
}

void TestStatisticsWindows::menusOpenTheRangeWindows()
{
    MainForm form;
    fillDraws(form.drawList(), fullRangeDraws());
    // A minimum of 4 shows that both windows read the shared table and not the default.
    Shared::ballRangeTable.min[0] = 4;
    QString ball, shown, captionOfChart;
    auto options = onNextWindow<OptionForm>([&](OptionForm *window) {
        ball = window->Combo1->currentText();
        shown = window->Label1->text() + QLatin1Char('-') + window->Label4->text();
        // Registered inside the outer callback, because the chart opens only from a click in the
        // options window.
        auto opened = onNextWindow<FormChart>([&](FormChart *chart) {
            captionOfChart = chart->windowTitle();
            chart->close();
        });
        QTest::mouseClick(window->Command3, Qt::LeftButton); // the chart runs on the main window's draws
        // Closes the options window after the chart is gone; without it the menu call below would
        // not return.
        QTest::mouseClick(window->Command1, Qt::LeftButton);
    });
    form.menu设置_Click();
    QCOMPARE(ball, QStringLiteral("1"));
    QCOMPARE(shown, QStringLiteral("4-33"));
    QCOMPARE(captionOfChart, QStringLiteral("球1的图表"));
    // The draws were added with 01 first. Finding 33 on top shows that the chart sorted the main
    // window's own list, not a copy.
    QCOMPARE(columnOf(form.drawList(), 2).first(), QStringLiteral("33"));

    QString text;
    auto overview = onNextWindow<Form6Qiu>([&](Form6Qiu *window) {
        text = window->text();
        QTest::mouseClick(window->Command1, Qt::LeftButton);
    });
    form.menu查看设置_Click();
    QVERIFY(text.startsWith(QStringLiteral("球1取值范围:4-33\r\n")));
}

// Creates a full QApplication, which the widgets in these tests need.
QTEST_MAIN(TestStatisticsWindows)
#include "tst_statisticswindows.moc"
