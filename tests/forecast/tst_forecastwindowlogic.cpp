// What the prediction windows decide without a window: the count and the filter check.
#include "common/ballrange.h"
#include "forecast/forecastwindowlogic.h"

#include <QtTest>

#include <limits>

class TestForecastWindowLogic : public QObject
{
    Q_OBJECT
private slots:
    void groupCount_data();
    void groupCount();
    void filterCheck_data();
    void filterCheck();
};

void TestForecastWindowLogic::groupCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status"); // GroupCountStatus
    QTest::addColumn<int>("count");
    const int ok = int(GroupCountStatus::Ok);
    const int range = int(GroupCountStatus::OutOfRange);
    const int number = int(GroupCountStatus::NotNumber);
    QTest::newRow("one") << "1" << ok << 1;
    QTest::newRow("halves to even up") << "1.5" << ok << 2;
    QTest::newRow("halves to even down") << "2.5" << ok << 2;
    QTest::newRow("upper bound") << "10000" << ok << 10000;
    QTest::newRow("upper bound by rounding") << "10000.5" << ok << 10000;
    QTest::newRow("above by rounding") << "10000.51" << range << 0;
    QTest::newRow("half to zero") << "0.5" << range << 0;
    QTest::newRow("beyond 32 bits") << "99999999999" << range << 0;
    QTest::newRow("plus sign and blanks") << " +7 " << ok << 7;
    QTest::newRow("two points") << "1.2.3" << number << 0;
    QTest::newRow("blanks only") << "   " << number << 0;
}

void TestForecastWindowLogic::groupCount()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(int, count);
    const GroupCount result = 检查预测组数(text);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.count, count);
}

void TestForecastWindowLogic::filterCheck_data()
{
    QTest::addColumn<int>("position"); // 0-based position given the range below; -1: all six
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::newRow("default ranges, hint's example") << 0 << 1 << 33 << "02 08 26" << true;
    QTest::newRow("one digit 5 leaves 0 behind") << 0 << 5 << 5 << "5" << true;
    QTest::newRow("whole range excluded") << 3 << 3 << 6 << "03 04 05 06" << false;
    QTest::newRow("all but one excluded") << 3 << 3 << 6 << "03 04 06" << true;
    QTest::newRow("case and blanks of tokens") << 5 << 7 << 8 << "  07   08 " << false;
    QTest::newRow("glued token deletes nothing") << 1 << 8 << 8 << "0826" << true;
    QTest::newRow("min above max on a later position") << 5 << 20 << 19 << "" << false;
    QTest::newRow("order of tokens: 1 then 11") << 0 << 11 << 11 << "11 1" << false;
    // Every digit deleted: each number of a hand-edited huge range goes, without a hang.
    QTest::newRow("huge range, all digits")
        << -1 << 0 << std::numeric_limits<qint32>::max() << "33 0 1 2 3 4 5 6 7 8 9" << false;
    QTest::newRow("a deletion brings a token together") << 0 << 1122 << 1122 << "12 12" << false;
    QTest::newRow("once is not enough for that") << 0 << 1122 << 1122 << "12" << true;
    QTest::newRow("minus sign as a token") << 0 << -5 << -5 << "- 05" << false;
    QTest::newRow("letters never match a digit") << 0 << 7 << 7 << "o7 O7 07x" << true;
    QTest::newRow("negative numbers keep their sign")
        << -1 << std::numeric_limits<qint32>::min() << -1 << "0 1 2 3 4 5 6 7 8 9" << true;
}

void TestForecastWindowLogic::filterCheck()
{
    QFETCH(int, position);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, line);
    QFETCH(bool, valid);
    BallRangeTable ranges;
    for (int k = 0; k < 6; ++k) {
        if (position == k || position == -1) {
            ranges.min[k] = min;
            ranges.max[k] = max;
        }
    }
    QCOMPARE(过滤号码合法(line, ranges), valid);
}

QTEST_APPLESS_MAIN(TestForecastWindowLogic)
#include "tst_forecastwindowlogic.moc"
