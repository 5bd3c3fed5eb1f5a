/*
 * Checks how ForecastGenerator composes groups, which of them its rules let through, when it gives
 * up, and how drawn groups are looked up in DrawHistoryKeys. The ranges and keys shared by the
 * tests are reset before each one, and a test sets them before it builds its generator. The inputs
 * object is passed by pointer and may be changed between calls, as the generator reads it again.
 * Many tests use the filter line as a lever: when it names every red but six, one set of reds is
 * possible, and the outcome of 预测号码 shows what the rules say about it. Where the outcome depends
 * on chance, the generator gets a seeded Random.
 */
#include "common/ballnumbers.h"
#include "common/ballrange.h"
#include "common/drawhistorykeys.h"
#include "common/drawlist.h"
#include "common/textutil.h"
#include "forecast/generator.h"
#include "platform/random.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
// A line of every red but these six, so that the filter variant can only draw them.
QString allRedsBut(const QList<int> &reds)
{
    QStringList others;
    for (int red = 1; red <= 33; ++red) {
        // The two digits matter: the filter looks for them in the line, and a plain 2 or 8 would
        // exclude nothing, as the rows of filterExclusion show. Some tests pass five reds, which
        // leaves too few for a group.
        if (!reds.contains(red))
            others.append(twoDigits(red));
    }
    return others.join(QLatin1Char(' '));
}

// Text3 that counts how often it is read and changes its text after a number of reads.
class CountingInputs : public ForecastInputs
{
public:
    QString before;
    QString after;
    // The read with this number is the last to return the old text: with 1999, reads 1 to 1999
    // give before and the 2000th gives after.
    int switchAfterReads = 0;
    // Mutable because redNumbersLine is const and still has to count.
    mutable int reads = 0;
    int eventPasses = 0;
    QString redNumbersLine() const override { return ++reads <= switchAfterReads ? before : after; }
    void processPendingEvents() override { ++eventPasses; }
};

// The answer of a scan for the first key that contains the group.
bool scanAnswer(const QStringList &keys, const QString &group)
{
    // An empty group is contained in the first key, so it counts as found as soon as there is a
    // key, and as not found in an empty list.
    for (const QString &key : keys) {
        if (key.contains(group, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
} // namespace

class TestGenerator : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void seededRandomRepeats();
    void compositionIsSixAscendingReds();
    void redOneComesHalfAsOften();
    void blueSixteenComesThreeTimesAsOftenAsOne();

    void gapAndRangeRules_data();
    void gapAndRangeRules();
    void evenCount_data();
    void evenCount();
    void average_data();
    void average();
    void acceptance_data();
    void acceptance();
    void acceptedGroupsMeetEveryRule();

    void attemptLimitIsExactly2000();
    void impossibleRangeGivesUpAfter2000();
    void filterExclusion_data();
    void filterExclusion();
    void filterWithTooFewRedsGivesUp();
    void betVariantAppliesBetRuleToRedsOnly();

    void historyKeys_data();
    void historyKeys();
    void historyLookupAgreesWithScan();
    void historyKeysFollowDrawList();

private:
    // What each test's generators are built with.
    BallRangeTable m_ranges;
    DrawHistoryKeys m_keys;
};

// QtTest runs this before each test and before each row of a data-driven one. Without it the
// bounds a row of gapAndRangeRules sets would stay for the next: the 13..11 on the fourth position
// would make the row after it fail.
void TestGenerator::init()
{
    m_ranges = BallRangeTable();
    m_keys.rebuild({});
}

void TestGenerator::seededRandomRepeats()
{
    Random a = Random::seeded(5);
    Random b = Random::seeded(5);
    Random c = Random::seeded(6);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        // The three get the same reseed number, so what tells c from a and b is the seed they
        // started with.
        a.reseed(quint64(i % 7));
        b.reseed(quint64(i % 7));
        c.reseed(quint64(i % 7));
        const double u = a.uniform();
        QVERIFY(u >= 0 && u < 1);
        QCOMPARE(b.uniform(), u);
        // Once differs is true, c is no longer asked for a value. One difference in 1000 rounds is
        // enough, since two seeds may agree by chance in a single round.
        differs = differs || c.uniform() != u;
    }
    QVERIFY(differs);

    // Reseeds from the clock within one clock tick must not replay the same value, or a
    // red could be drawn again and again until the clock moves on.
    Random clock;
    QSet<double> seen;
    for (int i = 0; i < 1000; ++i) {
        clock.reseed();
        seen.insert(clock.uniform());
    }
    // A single value seen twice makes the set smaller than 1000.
    QCOMPARE(seen.size(), 1000);
}

void TestGenerator::compositionIsSixAscendingReds()
{
    ForecastGenerator generator(ForecastVariant::Normal, m_ranges, m_keys);
    generator.random() = Random::seeded(1);
    const QRegularExpression withoutBlue(QStringLiteral("^\\d\\d( \\d\\d){5}$"));
    const QRegularExpression withBlue(QStringLiteral("^\\d\\d( \\d\\d){5}  \\d\\d$"));
    for (int i = 0; i < 2000; ++i) {
        // One generator switches between groups without and with the blue, so a blue left over
        // from the round before would show in the text.
        generator.预测蓝色球标志 = i % 2;
        generator.计算彩票组合数();
        const auto &reds = generator.红色球号码;
        QString expected;
        for (int k = 0; k < 6; ++k) {
            QVERIFY(reds[size_t(k)] >= 1 && reds[size_t(k)] <= 33);
            if (k > 0)
                QVERIFY(reds[size_t(k)] > reds[size_t(k - 1)]);
            // A blank follows each red, the sixth too. With a blue one more blank is added, which
            // makes the two blanks before it; without a blue trimBlanks takes the last one off.
            expected += twoDigits(reds[size_t(k)]) + QLatin1Char(' ');
        }
        if (generator.预测蓝色球标志 == 1) {
            QVERIFY(generator.蓝色球号码 >= 1 && generator.蓝色球号码 <= 16);
            expected += QLatin1Char(' ') + twoDigits(generator.蓝色球号码);
            QVERIFY(withBlue.match(generator.当前号码组).hasMatch());
        } else {
            QVERIFY(withoutBlue.match(generator.当前号码组).hasMatch());
        }
        QCOMPARE(generator.当前号码组, trimBlanks(expected));
        for (int red : reds)
            QVERIFY(generator.在产生的红色球中查找(red));
    }
    QVERIFY(!generator.在产生的红色球中查找(0));
}

void TestGenerator::redOneComesHalfAsOften()
{
    ForecastGenerator generator(ForecastVariant::Normal, m_ranges, m_keys);
    generator.random() = Random::seeded(2);
    // Slots 0 and 34 lie just outside the reds 1 to 33 and must stay empty, so a draw one step
    // past either end is caught below.
    std::array<int, 35> seen {};
    const int groups = 30000;
    for (int i = 0; i < groups; ++i) {
        generator.计算彩票组合数();
        for (int red : generator.红色球号码)
            ++seen[size_t(red)];
    }
    QCOMPARE(seen[0], 0);
    QCOMPARE(seen[34], 0);
    double others = 0;
    for (int red = 2; red <= 33; ++red) {
        QVERIFY2(seen[size_t(red)] > 0, qPrintable(QString::number(red)));
        others += seen[size_t(red)];
    }
    // Red 1 is measured against the mean of the other 32. The 30000 groups hold 180000 reds, about
    // 5500 for an ordinary red and about half that for red 1, so chance moves the ratio far less
    // than the limits allow.
    const double ratio = seen[1] / (others / 32);
    QVERIFY2(ratio > 0.42 && ratio < 0.60, qPrintable(QString::number(ratio)));
    // 33 is not clamped from 34, so it comes up like any other red.
    const double ratio33 = seen[33] / (others / 32);
    QVERIFY2(ratio33 > 0.9 && ratio33 < 1.1, qPrintable(QString::number(ratio33)));
}

void TestGenerator::blueSixteenComesThreeTimesAsOftenAsOne()
{
    ForecastGenerator generator(ForecastVariant::Normal, m_ranges, m_keys);
    generator.random() = Random::seeded(3);
    generator.预测蓝色球标志 = 1;
    std::array<int, 18> seen {};
    for (int i = 0; i < 40000; ++i) {
        generator.计算彩票组合数();
        ++seen[size_t(generator.蓝色球号码)];
        QVERIFY(generator.当前号码组.endsWith(QLatin1String("  ") + twoDigits(generator.蓝色球号码)));
    }
    QCOMPARE(seen[0], 0);
    QCOMPARE(seen[17], 0);
    // If 1, a middle number and 16 come up as 1 to 2 to 3, the shares add up to 1 + 14 * 2 + 3 =
    // 32, and 40000 draws give about 1250, 2500 and 3750. The limits sit around the quotients 3
    // and 2.
    const double sixteen = double(seen[16]) / seen[1];
    QVERIFY2(sixteen > 2.5 && sixteen < 3.5, qPrintable(QString::number(sixteen)));
    const double middle = double(seen[8]) / seen[1];
    QVERIFY2(middle > 1.6 && middle < 2.4, qPrintable(QString::number(middle)));
}

// The position counts from 1 here, and 0 leaves the default ranges. The gap and the range are
// judged apart, so a row may fail one and pass the other.
void TestGenerator::gapAndRangeRules_data()
{
    QTest::addColumn<QList<int>>("reds");
    QTest::addColumn<int>("position"); // 0: default ranges
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("gap");
    QTest::addColumn<bool>("range");

    QTest::newRow("gap of 13 passes") << QList<int> { 1, 14, 20, 25, 28, 33 } << 0 << 0 << 0 << true << true;
    QTest::newRow("gap of 14 fails") << QList<int> { 1, 15, 20, 25, 28, 33 } << 0 << 0 << 0 << false << true;
    QTest::newRow("last gap 14") << QList<int> { 1, 5, 9, 12, 19, 33 } << 0 << 0 << 0 << false << true;
    QTest::newRow("on both bounds") << QList<int> { 3, 5, 9, 12, 19, 25 } << 1 << 3 << 3 << true << true;
    QTest::newRow("below MIN") << QList<int> { 2, 5, 9, 12, 19, 25 } << 1 << 3 << 10 << true << false;
    QTest::newRow("above MAX of 6th") << QList<int> { 2, 5, 9, 12, 19, 25 } << 6 << 1 << 24 << true << false;
    // The fourth red is 12, below the MIN of 13 and above the MAX of 11; no red can satisfy such a
    // range.
    QTest::newRow("MIN above MAX") << QList<int> { 2, 5, 9, 12, 19, 25 } << 4 << 13 << 11 << true << false;
    QTest::newRow("bounds outside 1..33") << QList<int> { 2, 5, 9, 12, 19, 25 } << 2 << -100 << 1000 << true << true;
}

void TestGenerator::gapAndRangeRules()
{
    QFETCH(QList<int>, reds);
    QFETCH(int, position);
    QFETCH(int, min);
    QFETCH(int, max);
    if (position > 0) {
        m_ranges.min[position - 1] = min;
        m_ranges.max[position - 1] = max;
    }
    ForecastGenerator generator(ForecastVariant::Normal, m_ranges, m_keys);
    // The reds are written straight into the generator, so the two rules are asked about exactly
    // this group and nothing is drawn.
    for (int k = 0; k < 6; ++k)
        generator.红色球号码[size_t(k)] = reds.at(k);
    QFETCH(bool, gap);
    QFETCH(bool, range);
    QCOMPARE(generator.判断相邻2数之差是否合理(ForecastGenerator::gapLimit), gap);
    QCOMPARE(generator.判断是否在最大几率范围以内(), range);
}

void TestGenerator::evenCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("even");
    QTest::newRow("eighth number not looked at") << "01 02 03 04 05 06 07 08" << 3;
    QTest::newRow("six numbers") << "01 02 03 04 05 06" << 3;
    // The two blanks before the blue enclose an empty field. That field is the seventh, the blue
    // becomes the eighth and is not looked at, so 6 is the count of the reds alone. In the next
    // row single blanks make 14 the seventh field, and the count is 7.
    QTest::newRow("group with blue") << "02 04 06 08 10 12  14" << 6;
    QTest::newRow("draw with even blue") << "02 04 06 08 10 12 14 16" << 7;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks at the ends trimmed") << "  02 04 05 " << 2;
    QTest::newRow("double blank is an empty field") << "02  04 06 08 10 12 14" << 6;
    // 4.0, -2 and +6 count as even; 2.5 is a number but not a whole one, and ab and x8 are no
    // numbers.
    QTest::newRow("non-numeric and fractions skipped") << "ab 2.5 4.0 -2 +6 x8" << 3;
    QTest::newRow("tab is not a blank") << "02\t04 06" << 1;
}

void TestGenerator::evenCount()
{
    QFETCH(QString, text);
    QFETCH(int, even);
    QCOMPARE(偶数个数(text), even);
}

void TestGenerator::average_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("average");
    QTest::newRow("seven numbers") << "10 20 30 01 02 03 04" << 10;
    // The divisor stays 7 however many numbers are read. The reds add up to 99, and 99 / 7 = 14.14
    // gives 14; the blue is the eighth field and is left out. In the draw below 07 is the seventh
    // field, and 106 / 7 = 15.14 gives 15.
    QTest::newRow("group with blue: reds / 7") << "01 05 12 20 28 33  07" << 14;
    QTest::newRow("draw: eighth skipped") << "01 05 12 20 28 33 07 16" << 15;
    QTest::newRow("sum 66") << "01 05 10 14 17 19" << 9;
    QTest::newRow("sum 67") << "01 05 10 14 17 20" << 10;
    QTest::newRow("sum 157") << "22 24 26 27 28 30" << 22;
    QTest::newRow("sum 158") << "22 24 26 27 28 31" << 23;
    // The leading blank makes an empty first field, so the 04 slips to the eighth place: 66 / 7 =
    // 9.43 gives 9. 偶数个数 trims its text first, this function does not.
    QTest::newRow("untrimmed: leading blank takes a field") << " 10 20 30 01 02 03 04" << 9;
    // 17.5 / 7 is 2.5 and goes to the even 2; the next rows give 1.5, which also goes to 2, and
    // 0.5, which goes to 0.
    QTest::newRow("half goes to even, down") << "17.5" << 2;
    QTest::newRow("half goes to even, up") << "10.5" << 2;
    QTest::newRow("half of zero") << "3.5" << 0;
    QTest::newRow("non-numeric skipped") << "14 x 14" << 4;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("too large for 32 bits") << "99999999999999999999" << std::numeric_limits<qint32>::max();
}

void TestGenerator::average()
{
    QFETCH(QString, text);
    QFETCH(int, average);
    QCOMPARE(七个球平均值(text), average);
}

// The sum rows sit on the edges of the average rule: 67 / 7 = 9.57 rounds to 10 and passes, 66
// rounds to 9 and fails; 157 / 7 = 22.43 rounds to 22 and passes, 158 rounds to 23 and fails. Six
// odd reds are refused, six even ones are not.
void TestGenerator::acceptance_data()
{
    QTest::addColumn<QList<int>>("reds");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("gap 13") << QList<int> { 1, 14, 20, 25, 28, 33 } << true;
    QTest::newRow("gap 14") << QList<int> { 1, 15, 20, 25, 28, 33 } << false;
    QTest::newRow("all odd") << QList<int> { 11, 13, 15, 17, 19, 21 } << false;
    QTest::newRow("all even") << QList<int> { 10, 12, 14, 16, 18, 20 } << true;
    QTest::newRow("sum 66") << QList<int> { 1, 5, 10, 14, 17, 19 } << false;
    QTest::newRow("sum 67") << QList<int> { 1, 5, 10, 14, 17, 20 } << true;
    QTest::newRow("sum 157") << QList<int> { 22, 24, 26, 27, 28, 30 } << true;
    QTest::newRow("sum 158") << QList<int> { 22, 24, 26, 27, 28, 31 } << false;
}

// The filter line pins the draw to six reds, so 预测号码's rule chain decides alone.
void TestGenerator::acceptance()
{
    QFETCH(QList<int>, reds);
    QFETCH(bool, accepted);
    FixedForecastInputs inputs;
    inputs.line = allRedsBut(reds);
    ForecastGenerator generator(ForecastVariant::Filter, m_ranges, m_keys, &inputs);
    generator.random() = Random::seeded(4);
    QStringList expected;
    for (int red : reds)
        expected.append(twoDigits(red));
    QCOMPARE(generator.预测号码(), accepted ? expected.join(QLatin1Char(' ')) : QString());
    // With the draw pinned, each candidate is the same group. A good one is taken at the first
    // attempt; a refused one is refused again until the 2000 are used up, and pending events are
    // processed once.
    QCOMPARE(generator.candidatesTested(), accepted ? 1 : 2000);
    QCOMPARE(inputs.eventPasses, accepted ? 0 : 1);
}

void TestGenerator::acceptedGroupsMeetEveryRule()
{
    m_ranges.min[0] = 3;
    m_ranges.max[5] = 30;
    ForecastGenerator generator(ForecastVariant::Normal, m_ranges, m_keys);
    generator.random() = Random::seeded(5);
    generator.预测蓝色球标志 = 1;
    for (int i = 0; i < 1000; ++i) {
        const QString group = generator.预测号码();
        // Six reds of two digits with five blanks make 17 characters, the two blanks and the blue
        // make 21. An empty text from a call that gave up would fail here too.
        QCOMPARE(group.size(), 21);
        const QStringList fields = splitAtBlanks(group);
        int sum = 0;
        int even = 0;
        for (int k = 0; k < 6; ++k) {
            const int red = fields.at(k).toInt();
            sum += red;
            even += red % 2 == 0;
            if (k > 0)
                QVERIFY(red - fields.at(k - 1).toInt() <= 13);
        }
        QVERIFY(fields.at(0).toInt() >= 3 && fields.at(5).toInt() <= 30);
        QVERIFY(even >= 1);
        // The average of the reds over 7 has to round to 10 up to 22, which for whole sums means
        // 67 to 157.
        QVERIFY2(sum >= 67 && sum <= 157, qPrintable(group));
    }
}

// The 2000th candidate may still be accepted; a 2001st is never composed.
void TestGenerator::attemptLimitIsExactly2000()
{
    // Five reds cannot fill a group, so each candidate composed from this line fails. The six
    // below allow one group, and it passes the other rules: gaps of 5, three even reds, and 105 /
    // 7 = 15. No seed is needed, since chance has no say in either case.
    const QString fiveReds = allRedsBut({ 5, 10, 15, 20, 25 });
    const QString sixReds = allRedsBut({ 5, 10, 15, 20, 25, 30 });
    {
        CountingInputs inputs;
        inputs.before = fiveReds;
        inputs.after = sixReds;
        inputs.switchAfterReads = 1999; // a five-red line is read once and refused at once
        ForecastGenerator generator(ForecastVariant::Filter, m_ranges, m_keys, &inputs);
        QCOMPARE(generator.预测号码(), QStringLiteral("05 10 15 20 25 30"));
        QCOMPARE(generator.candidatesTested(), 2000);
        QCOMPARE(inputs.eventPasses, 0);
    }
    {
        CountingInputs inputs;
        inputs.before = fiveReds;
        inputs.after = sixReds;
        inputs.switchAfterReads = 2000;
        ForecastGenerator generator(ForecastVariant::Filter, m_ranges, m_keys, &inputs);
        QCOMPARE(generator.预测号码(), QString());
        // One read for each candidate: a 2001st read would mean that one more was composed. The
        // next call makes that read and gets the six-red line at its first attempt.
        QCOMPARE(inputs.reads, 2000);
        QCOMPARE(inputs.eventPasses, 1);
        // The counter starts again on the next call.
        QCOMPARE(generator.预测号码(), QStringLiteral("05 10 15 20 25 30"));
        QCOMPARE(generator.candidatesTested(), 1);
    }
}

void TestGenerator::impossibleRangeGivesUpAfter2000()
{
    m_ranges.min[2] = 20;
    m_ranges.max[2] = 10;
    FixedForecastInputs inputs;
    ForecastGenerator generator(ForecastVariant::Normal, m_ranges, m_keys, &inputs);
    generator.random() = Random::seeded(6);
    // The count starts again with each call, so three calls test 2000 candidates each and process
    // events three times, once per call.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(generator.预测号码(), QString());
        QCOMPARE(generator.candidatesTested(), 2000);
    }
    QCOMPARE(inputs.eventPasses, 3);
}

void TestGenerator::filterExclusion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("excluded");
    QTest::newRow("two-digit numbers") << "02 08 26" << QList<int> { 2, 8, 26 };
    QTest::newRow("one-digit numbers exclude nothing") << "2 8 26" << QList<int> { 26 };
    // The line holds 08, 82 and 26 as neighbouring digits; 82 is no red, so two are excluded.
    QTest::newRow("numbers run together") << "0826" << QList<int> { 8, 26 };
    QTest::newRow("any two digits in a row") << "123" << QList<int> { 12, 23 };
    QTest::newRow("empty") << "" << QList<int> {};
}

void TestGenerator::filterExclusion()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, excluded);
    FixedForecastInputs inputs;
    inputs.line = line;
    ForecastGenerator generator(ForecastVariant::Filter, m_ranges, m_keys, &inputs);
    generator.random() = Random::seeded(7);
    QSet<int> seen;
    for (int i = 0; i < 3000; ++i) {
        generator.计算彩票组合数();
        for (int red : generator.红色球号码)
            seen.insert(red);
    }
    // A red must turn up exactly when it is not excluded. The 3000 groups hold 18000 reds, some
    // 540 for each of 33, so a red that may be drawn is not missed by chance.
    for (int red = 1; red <= 33; ++red)
        QVERIFY2(seen.contains(red) != excluded.contains(red), qPrintable(QString::number(red)));
}

void TestGenerator::filterWithTooFewRedsGivesUp()
{
    FixedForecastInputs inputs;
    inputs.line = allRedsBut({ 4, 9, 13, 18, 22 });
    ForecastGenerator generator(ForecastVariant::Filter, m_ranges, m_keys, &inputs);
    // Composing directly shows that the group text is left empty; 预测号码 then spends its 2000
    // attempts on such candidates.
    generator.计算彩票组合数();
    QCOMPARE(generator.当前号码组, QString());
    QCOMPARE(generator.预测号码(), QString());
    QCOMPARE(generator.candidatesTested(), 2000);
}

void TestGenerator::betVariantAppliesBetRuleToRedsOnly()
{
    FixedForecastInputs inputs;
    inputs.line = QStringLiteral("05 12 20");
    // With 0 as the second bound, the cases below ask for exactly the first number of hits: 3
    // means all three reds of the line.
    inputs.bounds = { 3, 0 };
    ForecastGenerator generator(ForecastVariant::Bet, m_ranges, m_keys, &inputs);
    generator.random() = Random::seeded(8);
    int found = 0;
    for (int i = 0; i < 40; ++i) {
        const QString group = generator.预测号码();
        if (group.isEmpty())
            continue;
        ++found;
        const QStringList reds = splitAtBlanks(group);
        QVERIFY2(reds.contains(QLatin1String("05")) && reds.contains(QLatin1String("12"))
                && reds.contains(QLatin1String("20")),
            qPrintable(group));
    }
    // A call may still give up. Of the 1107568 groups of six reds 4060 hold a given three, about
    // one in 273, so 2000 attempts usually find one that passes the other rules too, but not
    // surely.
    QVERIFY(found >= 35);

    // The blue never counts: with 07 as the bet and a blue drawn, the reds hold 07.
    inputs.line = QStringLiteral("07");
    inputs.bounds = { 1, 0 };
    generator.预测蓝色球标志 = 1;
    int blue07 = 0;
    for (int i = 0; i < 300; ++i) {
        const QString group = generator.预测号码();
        QVERIFY2(group.left(17).contains(QLatin1String("07")), qPrintable(group));
        // If the blue counted, a 07 among the reds and a 07 as blue would make two hits, and the
        // bound of 1 would refuse the group. Seeing such groups at all shows that it does not
        // count.
        blue07 += group.endsWith(QLatin1String("  07"));
    }
    QVERIFY(blue07 > 0);

    // A number typed twice counts twice.
    inputs.line = QStringLiteral("05 05");
    inputs.bounds = { 1, 0 };
    // The reds either hold 05, which makes two hits, or do not, which makes none; one hit is out
    // of reach and the call gives up.
    QCOMPARE(generator.预测号码(), QString());
    inputs.bounds = { 2, 0 };
    QVERIFY(generator.预测号码().contains(QLatin1String("05")));
}

void TestGenerator::historyKeys_data()
{
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("withBlue");
    QTest::addColumn<bool>("drawn");

    const QStringList one = { QStringLiteral("01 02 03 04 05 06 07 00") };
    QTest::newRow("reds drawn, any blue") << one << "01 02 03 04 05 06" << false << true;
    QTest::newRow("other reds") << one << "01 02 03 04 05 07" << false << false;
    QTest::newRow("reds and blue drawn") << one << "01 02 03 04 05 06 07" << true << true;
    QTest::newRow("same reds, other blue") << one << "01 02 03 04 05 06 08" << true << false;
    QTest::newRow("empty list") << QStringList() << "01 02 03 04 05 06" << false << false;
    QTest::newRow("blanks around the draw trimmed")
        << QStringList { QStringLiteral("  01 02 03 04 05 06 07") } << "01 02 03 04 05 06 07" << true << true;
    QTest::newRow("hand-entered reds only, with blue")
        << QStringList { QStringLiteral("01 02 03 04 05 06") } << "01 02 03 04 05 06 07" << true << false;
    // A shorter text than the generator's is found anywhere inside a key.
    QTest::newRow("substring of the blue keys") << one << "03 04 05 06 07" << true << true;
    // The text 2 0 would appear only where the end of one key met the start of the next, so the
    // lookup must not search across that border.
    QTest::newRow("substring across keys")
        << QStringList { QStringLiteral("01 02"), QStringLiteral("03 04") } << "2 0" << false << false;
    QTest::newRow("short key taken whole") << QStringList { QStringLiteral("01 02 03") } << "02 03" << false << true;
    // The key with the blue ends after the seventh number, so the eighth of the draw is not part
    // of it and the longer text is not found.
    QTest::newRow("longer than any key") << one << "01 02 03 04 05 06 07 00" << true << false;
    QTest::newRow("empty group, some draw") << one << "" << false << true;
    QTest::newRow("empty group, no draw") << QStringList() << "" << true << false;
    QTest::newRow("letters ignore case") << QStringList { QStringLiteral("AB CD") } << "b c" << false << true;
    QTest::newRow("wide letters ignore case")
        << QStringList { QStringLiteral("０１ ＡＢ") } << QStringLiteral("ａｂ") << false << true;
    QTest::newRow("odd full-length key") << QStringList { QStringLiteral("01 02 03 04 05 6x") } << "01 02 03 04 05 6X"
                                         << false << true;
}

void TestGenerator::historyKeys()
{
    QFETCH(QStringList, draws);
    QFETCH(QString, group);
    QFETCH(bool, withBlue);
    QFETCH(bool, drawn);
    m_keys.rebuild(draws);
    QCOMPARE(是否历史开过奖(m_keys, group, withBlue), drawn);
    // The same lookup is held against a plain scan of the keys, so a wrong expectation in the
    // table shows up as well.
    QCOMPARE(是否历史开过奖(m_keys, group, withBlue),
        scanAnswer(withBlue ? m_keys.历史7球号码() : m_keys.历史6球号码(), group));
}

void TestGenerator::historyLookupAgreesWithScan()
{
    Random random = Random::seeded(9);
    // Twelve different numbers, 01 to 12, keep the texts alike enough for pieces to be found in
    // several draws.
    auto red = [&] { return twoDigits(qint64(random.uniform() * 12) + 1); };
    QStringList draws;
    for (int i = 0; i < 400; ++i) {
        QStringList numbers;
        for (int k = 0; k < 8; ++k)
            numbers.append(red());
        draws.append(numbers.join(QLatin1Char(' ')));
    }
    m_keys.rebuild(draws);
    for (int i = 0; i < 3000; ++i) {
        const bool withBlue = i % 2;
        // Pieces of drawn texts and made-up texts, at every length up to a key's.
        const QString drawn = draws.at(qsizetype(random.uniform() * draws.size()));
        const int length = int(random.uniform() * 21);
        // The piece lies within the first 20 characters, the length of a key with the blue: a
        // length of 20 starts at 0, a length of 5 at 0 to 15. The keys without the blue have 17
        // characters, so there longer pieces have to miss.
        const int from = int(random.uniform() * (21 - length));
        QString group = drawn.mid(from, length);
        if (i % 3 == 0)
            group.replace(int(random.uniform() * group.size()), 1, red().left(1));
        const QStringList &keys = withBlue ? m_keys.历史7球号码() : m_keys.历史6球号码();
        QCOMPARE(是否历史开过奖(m_keys, group, withBlue), scanAnswer(keys, group));
    }
}

void TestGenerator::historyKeysFollowDrawList()
{
    DrawList list;
    // The draws are added out of order and two of them hold the same numbers. The keys must keep
    // the order of the list and both copies, with the blanks around a draw trimmed.
    list.append(QStringLiteral("A2"), QStringLiteral("2"), QStringLiteral("08 09 17 25 27 32 06 15"));
    list.append(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral(" 01 02 03 04 05 06 07 00 "));
    list.append(QStringLiteral("A3"), QStringLiteral("3"), QStringLiteral("01 02 03 04 05 06 07 00"));
    加载历史号码(m_keys, list);
    QCOMPARE(m_keys.历史6球号码(), QStringList({ "08 09 17 25 27 32", "01 02 03 04 05 06", "01 02 03 04 05 06" }));
    QCOMPARE(
        m_keys.历史7球号码(), QStringList({ "08 09 17 25 27 32 06", "01 02 03 04 05 06 07", "01 02 03 04 05 06 07" }));

    // Through the generator, on a drawn group that passes every other rule: without the blue
    // it is refused, with the blue only together with the drawn blue.
    list.clear();
    list.append(QStringLiteral("A9"), QStringLiteral("9"), QStringLiteral("10 12 14 16 18 20 07 00"));
    加载历史号码(m_keys, list);
    FixedForecastInputs inputs;
    inputs.line = allRedsBut({ 10, 12, 14, 16, 18, 20 });
    ForecastGenerator generator(ForecastVariant::Filter, m_ranges, m_keys, &inputs);
    generator.random() = Random::seeded(10);
    // With the flag at 0 the drawn group is let through; with 1 the same group is refused, and as
    // the line allows no other reds the call ends empty.
    generator.排除历史号码标志 = 0;
    QCOMPARE(generator.预测号码(), QStringLiteral("10 12 14 16 18 20"));
    generator.排除历史号码标志 = 1;
    QCOMPARE(generator.预测号码(), QString());
    generator.预测蓝色球标志 = 1;
    QSet<QString> blues;
    for (int i = 0; i < 400; ++i) {
        const QString group = generator.预测号码();
        QVERIFY(group.startsWith(QLatin1String("10 12 14 16 18 20  ")));
        blues.insert(group.right(2));
    }
    QVERIFY(!blues.contains(QStringLiteral("07")));
    // Of the 16 blues just the drawn 07 is barred. A candidate with it is refused and another
    // composed, so each of the 400 calls still returns a group, and the other 15 blues all turn
    // up.
    QCOMPARE(blues.size(), 15);
}

QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
