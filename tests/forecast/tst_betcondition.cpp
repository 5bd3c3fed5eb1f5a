/*
 * Tests the bet condition in three steps: reading the bounds from a chosen item and cleaning the
 * typed line, judging a group of reds by its hits against those bounds, and listing the reds
 * absent from the five topmost draws. The checking function returns its result by value, while the
 * method of BetCondition also stores the bounds that the later judgement uses. An upper bound of 0
 * means that exactly the lower number of hits is asked for.
 */
#include "common/drawlist.h"
#include "forecast/betcondition.h"

#include <QTest>

class TestBetCondition : public QObject
{
    Q_OBJECT
private slots:
    void comboItems_data();
    void comboItems();
    void cleanUp_data();
    void cleanUp();
    void emptyLineFailsEveryItem();
    void unreadableItemFails();
    void checkKeepsBounds();

    void betRule_data();
    void betRule();
    void betRuleReadsCurrentLine();

    void notDrawnFive_data();
    void notDrawnFive();
    void notDrawnFiveAfterTheButtonsSort();
};

void TestBetCondition::comboItems_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Expected lower and upper bound by position: five exact counts with upper bound 0, then the
    // ten ranges that can be formed from 1 to 5.
    const int bounds[15][2] = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 1, 2 }, { 1, 3 }, { 1, 4 },
        { 1, 5 }, { 2, 3 }, { 2, 4 }, { 2, 5 }, { 3, 4 }, { 3, 5 }, { 4, 5 } };
    // value(i) gives an empty string past the end of the list, so a list that is too short still
    // gets its rows and fails on the size check in comboItems.
    for (int i = 0; i < 15; ++i)
        QTest::addRow("%d %s", i, qPrintable(投注个数选项().value(i))) << i << bounds[i][0] << bounds[i][1];
}

void TestBetCondition::comboItems()
{
    QFETCH(int, position);
    QFETCH(int, low);
    QFETCH(int, high);
    // Checked before at(), which must not be called with a position outside the list.
    QCOMPARE(投注个数选项().size(), 15);
    const QString item = 投注个数选项().at(position);
    const BetCheck check = 检查投注号码(item, QStringLiteral("01 02 03 04 05"));
    QCOMPARE(check.bounds.投注个数下限, low);
    QCOMPARE(check.bounds.投注个数上限, high);
    QVERIFY(check.ok);
    // One number fewer than the item can ask for is not enough.
    const int needed = std::max(low, high);
    QStringList fewer = { "01", "02", "03", "04", "05" };
    QCOMPARE(检查投注号码(item, fewer.mid(0, needed - 1).join(QLatin1Char(' '))).ok, false);
    QCOMPARE(检查投注号码(item, fewer.mid(0, needed).join(QLatin1Char(' '))).ok, true);
}

void TestBetCondition::cleanUp_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");

    QTest::newRow("too few for 3个") << "3个"
                                     << "05 12"
                                     << "05 12" << 2 << false;
    QTest::newRow("enough for 3个") << "3个"
                                    << "05 12 20"
                                    << "05 12 20" << 3 << true;
    QTest::newRow("one digit gets a zero") << "1个"
                                           << "5"
                                           << "05" << 1 << true;
    // The first token that is no number ends the reading, so the valid 20 after it is lost as
    // well.
    QTest::newRow("stops at a word") << "1个"
                                     << "5 12 abc 20"
                                     << "05 12" << 2 << true;
    // Numbers outside 1 to 33 end the reading in the same way: 34 stops it and 05 is never
    // reached.
    QTest::newRow("stops above 33") << "1个"
                                    << "12 34 05"
                                    << "12" << 1 << true;
    QTest::newRow("zero stops") << "1个"
                                << "0 05"
                                << "" << 0 << false;
    QTest::newRow("negative stops") << "1个"
                                    << "-1 05"
                                    << "" << 0 << false;
    QTest::newRow("three digits stop") << "1个"
                                       << "123 05"
                                       << "" << 0 << false;
    // The empty token between two blanks is skipped; unlike a bad token it does not end the
    // reading.
    QTest::newRow("double blank") << "2个"
                                  << "5  6"
                                  << "05 06" << 2 << true;
    QTest::newRow("blanks at the ends") << "2个"
                                        << "  05 12  "
                                        << "05 12" << 2 << true;
    // Rounding takes place before the range check, with ties going to the even number: 5.6 becomes
    // 06 and 4.5 becomes 04.
    QTest::newRow("rounded") << "2个"
                             << "5.6 4.5"
                             << "06 04" << 2 << true;
    // 0.4 rounds to 0, which is below the range and therefore stops the reading.
    QTest::newRow("rounds to zero") << "1个"
                                    << "0.4"
                                    << "" << 0 << false;
    QTest::newRow("sign") << "1个"
                          << "+5"
                          << "05" << 1 << true;
    // Repeated numbers are neither merged nor refused, and both count towards the two required.
    QTest::newRow("repeats stay") << "2个"
                                  << "05 05"
                                  << "05 05" << 2 << true;
    // Both ends of the range are accepted, and the typed order is kept rather than sorted.
    QTest::newRow("bounds") << "2个"
                            << "33 1"
                            << "33 01" << 2 << true;
    // Without a blank the whole text is one token, which is not numeric.
    QTest::newRow("tab is no blank") << "1个"
                                     << "05\t12"
                                     << "" << 0 << false;
    QTest::newRow("empty") << "1个"
                           << ""
                           << "" << 0 << false;
    // The box keeps only 70 characters of this, but every token counts.
    QTest::newRow("grows beyond the box")
        << "4-5个" << QString("5 ").repeated(30) << QString("05 ").repeated(30).chopped(1) << 30 << true;
}

void TestBetCondition::cleanUp()
{
    QFETCH(QString, item);
    QFETCH(QString, line);
    QFETCH(QString, cleaned);
    QFETCH(int, count);
    QFETCH(bool, ok);
    const BetCheck check = 检查投注号码(item, line);
    QCOMPARE(check.cleanedLine, cleaned);
    QCOMPARE(check.count, count);
    QCOMPARE(check.ok, ok);
}

void TestBetCondition::emptyLineFailsEveryItem()
{
    for (const QString &item : 投注个数选项())
        QVERIFY2(!检查投注号码(item, QString()).ok, qPrintable(item));
}

// No item selected: the window expects one, but the check must not pass on it.
void TestBetCondition::unreadableItemFails()
{
    // The line is still cleaned when the item gives no bounds; only the verdict is negative.
    const BetCheck check = 检查投注号码(QString(), QStringLiteral("05 12"));
    QVERIFY(!check.ok);
    QCOMPARE(check.cleanedLine, QStringLiteral("05 12"));
    QVERIFY(!检查投注号码(QStringLiteral("a-b个"), QStringLiteral("05 12")).ok);
}

void TestBetCondition::checkKeepsBounds()
{
    BetCondition condition;
    // One number is too few for this item, but the test looks only at the bounds, which come from
    // the item and not from the line.
    condition.判断TEXT3的合法性(QStringLiteral("2-4个"), QStringLiteral("01"));
    QCOMPARE(condition.bounds.投注个数下限, 2);
    QCOMPARE(condition.bounds.投注个数上限, 4);
    // A check that answers False sets them all the same.
    QVERIFY(!condition.判断TEXT3的合法性(QStringLiteral("3个"), QString()).ok);
    // The upper bound has to fall back from 4 to 0; a leftover 4 would turn the exact "3个" into a
    // range.
    QCOMPARE(condition.bounds.投注个数下限, 3);
    QCOMPARE(condition.bounds.投注个数上限, 0);
}

void TestBetCondition::betRule_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("hits");
    QTest::addColumn<bool>("passes");

    const QString reds = QStringLiteral("05 12 20 25 28 33");
    QTest::newRow("exactly three") << 3 << 0 << "05 12 20" << reds << 3 << true;
    QTest::newRow("two of three") << 3 << 0 << "05 12 21" << reds << 2 << false;
    // With upper bound 0 the lower bound is no minimum: two hits fail where exactly one is asked
    // for.
    QTest::newRow("more than exactly") << 1 << 0 << "05 12" << reds << 2 << false;
    QTest::newRow("within 1-3") << 1 << 3 << "05 12 21" << reds << 2 << true;
    QTest::newRow("above 1-2") << 1 << 2 << "05 12 20" << reds << 3 << false;
    QTest::newRow("below 2-4") << 2 << 4 << "05 13 21" << reds << 1 << false;
    // Hits are counted for each token of the line, so 05 typed twice gives two hits on one red.
    // That meets "exactly two" here and misses "exactly one" in the next row.
    QTest::newRow("twice counts twice") << 2 << 0 << "05 05" << reds << 2 << true;
    QTest::newRow("twice never once") << 1 << 0 << "05 05" << reds << 2 << false;
    QTest::newRow("blanks around and between") << 2 << 0 << "  05  12 " << reds << 2 << true;
    // The generator passes the first 18 characters: the reds and one blank, never the blue.
    QTest::newRow("blue never counts") << 1 << 0 << "07" << QStringLiteral("01 02 03 04 05 06  07").left(18) << 0
                                       << false;
    QTest::newRow("no bet numbers") << 1 << 0 << "" << reds << 0 << false;
}

void TestBetCondition::betRule()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, line);
    QFETCH(QString, group);
    QFETCH(int, hits);
    QFETCH(bool, passes);
    BetCondition condition;
    // The bounds are set directly, so the rule is tested apart from the item parsing.
    condition.bounds = { low, high };
    QCOMPARE(投注号码命中数(group, line), hits);
    QCOMPARE(condition.符合投注条件判断(group, line), passes);
}

// Text3 edited while a batch yields applies to the candidates after it.
void TestBetCondition::betRuleReadsCurrentLine()
{
    BetCondition condition;
    condition.bounds = { 1, 0 };
    // Six reds and a trailing blank, 18 characters, the form in which the generator passes a
    // group.
    const QString group = QStringLiteral("05 12 20 25 28 33 ");
    QVERIFY(condition.符合投注条件判断(group, QStringLiteral("05")));
    // The bounds and the group stay the same between the calls, so only the line passed in can
    // change the answer. A line remembered from the first call would make this one pass.
    QVERIFY(!condition.符合投注条件判断(group, QStringLiteral("06")));
    QVERIFY(condition.符合投注条件判断(group, QStringLiteral("12")));
}

void TestBetCondition::notDrawnFive_data()
{
    QTest::addColumn<QStringList>("draws"); // newest first
    QTest::addColumn<QString>("notDrawn");

    // Each draw holds six reds, then the blue, then one more field. The reds of these five cover
    // 01 to 30 without a gap, which leaves 31, 32 and 33.
    const QStringList five = { "01 02 03 04 05 06 07 00", "07 08 09 10 11 12 01 00", "13 14 15 16 17 18 02 00",
        "19 20 21 22 23 24 03 00", "25 26 27 28 29 30 04 00" };
    QTest::newRow("five draws") << five << "31 32 33";
    // The sixth draw has 31, 32 and 33 as reds; if it were read, nothing would be left over.
    QTest::newRow("sixth draw not looked at") << (five + QStringList { "31 32 33 01 02 03 05 00" }) << "31 32 33";
    // 33 appears only as the blue and so stays in the result. A single draw also shows that fewer
    // than five are accepted.
    QTest::newRow("blue is no red") << QStringList { "01 02 03 04 05 06 33 00" }
                                    << "07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
                                       "32 33";
    // The first two draws have 07 in seventh place, as the blue; it is left out of the result only
    // because the third draw has it in sixth place, as a red. The last draws show that a line
    // without a blue is read too.
    QTest::newRow("repeated reds") << QStringList { "01 02 03 04 05 06 07", "01 02 03 04 05 33 07", "02 03 04 05 06 07",
        "01 02 03 04 05 06", "01 02 03 04 05 06" }
                                   << "08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32";
    QTest::newRow("empty list") << QStringList()
                                << "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 "
                                   "28 29 30 31 32 33";
}

void TestBetCondition::notDrawnFive()
{
    QFETCH(QStringList, draws);
    QFETCH(QString, notDrawn);
    DrawList list;
    // The index serves as issue and key, which keeps the keys unique even for equal lines. Nothing
    // is sorted here: the function takes the draws in the order in which they stand in the list.
    for (int i = 0; i < draws.size(); ++i)
        list.append(DrawList::keyFor(QString::number(i)), QString::number(i), draws.at(i));
    QCOMPARE(最近5期未出现号码(list), notDrawn);
}

// The bet window's button: newest draw on top, then the five newest.
void TestBetCondition::notDrawnFiveAfterTheButtonsSort()
{
    DrawList list;
    // reds and issues belong together by position, so 31, 32 and 33 occur only in 2007001, the
    // oldest draw. Unsorted, that draw would be among the top five and the result would be 25 to
    // 30.
    const QStringList reds = { "31 32 33 01 02 03", "01 02 03 04 05 06", "07 08 09 10 11 12", "13 14 15 16 17 18",
        "19 20 21 22 23 24", "25 26 27 28 29 30" };
    const QStringList issues = { "2007001", "2007006", "2007003", "2007005", "2007002", "2007004" };
    for (int i = 0; i < issues.size(); ++i)
        list.append(DrawList::keyFor(issues.at(i)), issues.at(i), reds.at(i) + QStringLiteral(" 07 00"));
    list.headerClick(1); // descending: the flag is now 1, so the newest-first sort must reset it
    // If this sort flipped the flag as a header click does, the oldest draw would come to the top,
    // 2007006 would be sixth and the result would be "04 05 06".
    list.sortNewestFirst();
    QCOMPARE(最近5期未出现号码(list), QStringLiteral("31 32 33"));
    // The two ends of the list confirm the direction of the sort, apart from the numbers computed
    // from it.
    QCOMPARE(list.issue(0), QStringLiteral("2007006"));
    QCOMPARE(list.issue(5), QStringLiteral("2007001"));
}

QTEST_GUILESS_MAIN(TestBetCondition)
#include "tst_betcondition.moc"
