/*
 * Tests two filters over lists of number groups: one deletes excluded text, the other keeps lines
 * whose numbers leave given remainders modulo three. Hand-written exclusion rows state one result
 * that both excludeGroups and excludeGroupsSequential must give; seeded random input then compares
 * the two, with the sequential one as reference. A further test counts the callback's calls and
 * stops a run by returning false. The remainder tests follow the data from a draw's text to its
 * pattern, then to the check of one line and the filter of a whole list. The tests share no state,
 * as each random test makes its own generator.
 */
#include "forecast/groupfilter.h"
#include "testsupport.h"

#include "common/textutil.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

const QString crlf = QStringLiteral("\r\n");

// Builds text in the form the filters return: a CRLF after each line, including the last. An empty
// list would still give one CRLF, so rows that expect no lines use QString() instead.
QString lines(const QStringList &list)
{
    return list.join(crlf) + crlf;
}

// Random text over an alphabet chosen to hit the matching rules: case pairs (ASCII, Latin-1
// and a surrogate pair), blanks, and line breaks, often or (long lines) seldom.
QString randomText(QRandomGenerator &random, int length, bool manyBreaks)
{
    // Picks are uniform, so listing the blank twice doubles its share. The two letters outside the
    // BMP take two UTF-16 units each.
    static const QStringList alphabet = { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("a"),
        QStringLiteral("A"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("\u00e9"),
        QStringLiteral("\u00c9"), QString::fromUcs4(U"\U00010400"), QString::fromUcs4(U"\U00010428") };
    static const QStringList breaks
        = { QStringLiteral("\r\n"), QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n") };
    QString text;
    // The length is a minimum in UTF-16 units: a surrogate pair or a CRLF added last can exceed it
    // by one.
    while (text.size() < length) {
        if (random.bounded(manyBreaks ? 4 : 40) == 0)
            text += breaks.at(random.bounded(int(breaks.size())));
        else
            text += alphabet.at(random.bounded(int(alphabet.size())));
    }
    return text;
}

// Exclusion lines, most of them cut from the text as the earlier lines have left it, so that
// later lines also match what deletions brought together.
QStringList exclusionsFor(
    QRandomGenerator &random, const QString &existing, int count, const std::function<QString()> &other)
{
    // Tracks roughly what the filter's text looks like after each deletion. It only steers the
    // choice of later lines and is not an expected result: a cut may contain a CRLF, which splits
    // it into several exclusion lines once the list is joined.
    QString current = existing;
    QStringList exclusions;
    for (int i = 0; i < count; ++i) {
        QString line;
        // An emptied text has nothing left to cut, and bounded() needs a range above zero, so the
        // fallback generator takes over. It also supplies about a quarter of the other lines.
        if (current.isEmpty() || random.bounded(4) == 0) {
            line = other();
        } else {
            // Takes 1 to 20 units from any position, fewer at the end of the text. A cut can start
            // or end inside a CRLF or a surrogate pair, which tests matching at those borders.
            line = current.mid(random.bounded(int(current.size())), 1 + random.bounded(20));
            // Changes the case of about a third of the cuts, so that they match only if case is
            // ignored.
            if (random.bounded(3) == 0)
                line = line.toUpper();
        }
        exclusions.append(line);
        // Trimmed and compared without case, as the filter treats its exclusion lines. A line of
        // blanks deletes nothing.
        const QString needle = trimBlanks(line);
        if (!needle.isEmpty())
            current.replace(needle, QString(), Qt::CaseInsensitive);
    }
    return exclusions;
}

// Returns six distinct numbers from 1 to 12 in ascending order, each padded to two digits, such as
// "01 03 04 08 11 12". The loop ends because twelve candidates are enough for six different picks.
QString randomGroup(QRandomGenerator &random)
{
    QList<int> balls;
    while (balls.size() < 6) {
        const int ball = 1 + random.bounded(12); // few balls, so groups repeat and share parts
        if (!balls.contains(ball))
            balls.append(ball);
    }
    std::sort(balls.begin(), balls.end());
    QStringList numbers;
    for (const int ball : balls)
        numbers.append(QString::number(ball).rightJustified(2, QLatin1Char('0')));
    return numbers.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TestGroupFilter : public QObject
{
    Q_OBJECT
private slots:
    void exclusion_data();
    void exclusion();
    void fastMatchesSequentialOnRandomText();
    void fastMatchesSequentialOnGroupLists();
    void runYieldsEveryHundredLinesAndStops();

    void remainderPattern_data();
    void remainderPattern();
    void remainderClasses();
    void remainderTest_data();
    void remainderTest();
    void remainderFilter();
};

// Each row gives the text, the exclusion lines and the result. In "deletions in order", removing
// "03 04 05 06" leaves "01 02  07 08 09" with two blanks, which the second exclusion then matches,
// leaving "09". In the other order that exclusion comes too early, finds no double blank and
// deletes nothing.
void TestGroupFilter::exclusion_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("exclusions");
    QTest::addColumn<QString>("expected");

    const QString a = QStringLiteral("01 02 03 04 05 06");
    const QString b = QStringLiteral("07 08 09 10 11 12");
    const QString c = QStringLiteral("13 14 15 16 17 18");

    QTest::newRow("whole line excluded") << lines({ a, b }) << b << lines({ a });
    QTest::newRow("blue ball left over") << lines({ QStringLiteral("01 02 03 04 05 06  07") }) << a << lines({ "07" });
    QTest::newRow("number inside a line") << lines({ QStringLiteral("01 05 12 20 28 33") }) << QStringLiteral("05")
                                          << lines({ QStringLiteral("01  12 20 28 33") });
    QTest::newRow("empty exclusions tidy the lines")
        << (QStringLiteral("  ") + a + QStringLiteral(" \r\n\r\n   \r\n") + b) << QString() << lines({ a, b });
    QTest::newRow("duplicates stay") << lines({ a, b, a }) << c << lines({ a, b, a });
    QTest::newRow("excluded everywhere") << lines({ a, b, a }) << a << lines({ b });
    QTest::newRow("empty result is empty text") << lines({ a }) << a << QString();
    QTest::newRow("empty existing") << QString() << a << QString();
    QTest::newRow("letter case ignored") << lines({ QStringLiteral("ab cd ef gh ij") }) << QStringLiteral("AB CD EF")
                                         << lines({ QStringLiteral("gh ij") });
    QTest::newRow("exclusion trimmed, blank lines skipped")
        << lines({ a, b }) << (QStringLiteral("   \r\n\r\n  ") + b + QStringLiteral("  ")) << lines({ a });
    QTest::newRow("tabs are not blanks") << lines({ a }) << (QStringLiteral("\t") + a) << lines({ a });
    // The second line only exists once the first is gone: each deletion works on the result.
    QTest::newRow("deletions in order") << lines({ QStringLiteral("01 02 03 04 05 06 07 08 09") })
                                        << lines({ QStringLiteral("03 04 05 06"), QStringLiteral("01 02  07 08") })
                                        << lines({ QStringLiteral("09") });
    QTest::newRow("deletions in the other order")
        << lines({ QStringLiteral("01 02 03 04 05 06 07 08 09") })
        << lines({ QStringLiteral("01 02  07 08"), QStringLiteral("03 04 05 06") })
        << lines({ QStringLiteral("01 02  07 08 09") });
    QTest::newRow("short deletion, then a long one")
        << lines({ QStringLiteral("01 02 03 04 05 06 07 08 09"), b })
        << lines({ b, QStringLiteral("04"), QStringLiteral("03  05 06 07") })
        << lines({ QStringLiteral("01 02  08 09") });
    // Seventeen letters hold two matches of eight and leave one. The three-letter line is too
    // short to match and must not be joined with its neighbour.
    QTest::newRow("non-overlapping, left to right")
        << lines({ QString(17, QLatin1Char('a')), QStringLiteral("aaa") }) << QString(8, QLatin1Char('a'))
        << lines({ QStringLiteral("a"), QStringLiteral("aaa") });
    QTest::newRow("short exclusion, left to right")
        << lines({ QStringLiteral("aaa") }) << QStringLiteral("aa") << lines({ QStringLiteral("a") });
    // Exclusion lines with a lone CR or LF can join lines.
    QTest::newRow("exclusion with a CR") << lines({ QStringLiteral("01 02"), QStringLiteral("03 04") })
                                         << QStringLiteral("02\r\r\n") << lines({ QStringLiteral("01 \n03 04") });
    // Only CRLF ends a line. Deleting "05 06" with its CR leaves a lone LF, so the rest of the
    // first line and the whole second line become one line.
    QTest::newRow("exclusion across a line break")
        << lines({ a, b }) << QStringLiteral("05 06\r") << lines({ QStringLiteral("01 02 03 04 \n") + b });
    // A deletion can bring a lone CR and LF together into a new line break.
    QTest::newRow("deletion makes a line break")
        << QStringLiteral("01 02 03\r04 05 06 07 08\n09") << QStringLiteral("04 05 06 07 08")
        << lines({ QStringLiteral("01 02 03"), QStringLiteral("09") });
    QTest::newRow("surrogate pair case") << lines({ QString::fromUcs4(U"x\U00010400 01 02 03 04") })
                                         << QString::fromUcs4(U"\U00010428 01 02 03")
                                         << lines({ QStringLiteral("x 04") });
}

void TestGroupFilter::exclusion()
{
    QFETCH(QString, existing);
    QFETCH(QString, exclusions);
    QFETCH(QString, expected);
    // Without a callback nothing can stop the run, so value() must find a result.
    QCOMPARE(excludeGroups(existing, exclusions).value(), expected);
    QCOMPARE(excludeGroupsSequential(existing, exclusions).value(), expected);
}

void TestGroupFilter::fastMatchesSequentialOnRandomText()
{
    // A fixed seed repeats the same texts in each run, so a failing round can be reproduced.
    QRandomGenerator random(1234);
    for (int round = 0; round < 400; ++round) {
        const bool manyBreaks = round % 2 == 0;
        const QString existing = randomText(random, 50 + random.bounded(1500), manyBreaks);
        const QStringList exclusions = exclusionsFor(random, existing, random.bounded(40),
            [&] { return randomText(random, 1 + random.bounded(10), manyBreaks); });
        const QString exclusionText = exclusions.join(crlf);
        QCOMPARE(
            excludeGroups(existing, exclusionText).value(), excludeGroupsSequential(existing, exclusionText).value());
    }
}

void TestGroupFilter::fastMatchesSequentialOnGroupLists()
{
    QRandomGenerator random(2007);
    for (int round = 0; round < 5; ++round) {
        QStringList existing;
        for (int i = 0; i < 2000; ++i) {
            // About a quarter of the groups get two blanks and a further number from 1 to 16.
            // Excluding the bare group then leaves that number behind.
            QString group = randomGroup(random);
            if (random.bounded(4) == 0)
                group += QStringLiteral("  ") + QString::number(1 + random.bounded(16)).rightJustified(2, u'0');
            existing.append(group);
        }
        const QString existingText = lines(existing);
        // The fallback mixes three kinds of exclusion: a whole existing line, a single two-digit
        // number that hits many lines, and a new group with outer blanks that must be trimmed. The
        // lambda's return type is deduced, so the branches must agree on QString.
        const QStringList exclusions = exclusionsFor(random, existingText, 600, [&] {
            switch (random.bounded(3)) {
            case 0:
                return existing.at(random.bounded(int(existing.size())));
            case 1:
                return QString::number(1 + random.bounded(12)).rightJustified(2, u'0');
            default:
                return QStringLiteral("  ") + randomGroup(random) + QStringLiteral(" ");
            }
        });
        const QString exclusionText = lines(exclusions);
        QCOMPARE(excludeGroups(existingText, exclusionText).value(),
            excludeGroupsSequential(existingText, exclusionText).value());
    }
}

void TestGroupFilter::runYieldsEveryHundredLinesAndStops()
{
    // No exclusion occurs in the text, so the lines come back unchanged and the count depends only
    // on the sizes.
    QStringList existing(150, QStringLiteral("01 02 03 04 05 06"));
    QStringList exclusions(250, QStringLiteral("07 08 09 10 11 12"));
    exclusions[120] = QString(); // blank lines count too
    const QString existingText = existing.join(crlf);
    const QString exclusionText = exclusions.join(crlf);

    int calls = 0;
    const auto counting = [&calls] {
        ++calls;
        return true;
    };
    QCOMPARE(excludeGroups(existingText, exclusionText, counting).value(), lines(existing));
    QCOMPARE(calls, 2 + 1); // 250 exclusion lines, then 150 lines

    calls = 0;
    const auto stopAtFirst = [&calls] {
        ++calls;
        return false;
    };
    QVERIFY(!excludeGroups(existingText, exclusionText, stopAtFirst).has_value());
    QVERIFY(!excludeGroupsSequential(existingText, exclusionText, stopAtFirst).has_value());
    // One call for each of the two functions: a false return ends the run at once, and the result
    // holds no value.
    QCOMPARE(calls, 2);
}

// The remainders are those of the first six numbers: 01 05 12 20 28 33 modulo 3 gives 1 2 0 2 1 0.
// Numbers after the sixth are ignored, while one unreadable field among the six makes the whole
// draw unusable.
void TestGroupFilter::remainderPattern_data()
{
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<QString>("reds");
    QTest::addColumn<QString>("remainders");

    QTest::newRow("seven numbers") << "01 05 12 20 28 33 07"
                                   << "01 05 12 20 28 33"
                                   << "1 2 0 2 1 0";
    QTest::newRow("imported, eight numbers") << "03 04 08 19 25 31 16 00"
                                             << "03 04 08 19 25 31"
                                             << "0 1 2 1 1 1";
    QTest::newRow("reds only") << "01 05 12 20 28 33"
                               << "01 05 12 20 28 33"
                               << "1 2 0 2 1 0";
    // Unusable draws: the window shows empty fields and keeps no line.
    QTest::newRow("fewer than six") << "01 05 12 20 28"
                                    << ""
                                    << "";
    QTest::newRow("empty list") << ""
                                << ""
                                << "";
    QTest::newRow("not numbers") << "01 05 ab 20 28 33 07"
                                 << ""
                                 << "";
}

void TestGroupFilter::remainderPattern()
{
    QFETCH(QString, numberText);
    QFETCH(QString, reds);
    QFETCH(QString, remainders);
    const RemainderPattern pattern = 上期余数Of(numberText);
    QCOMPARE(pattern.reds, reds);
    QCOMPARE(pattern.remainders, remainders);
    // An unusable draw is recognisable in three ways that must agree: the flag, the empty text and
    // the empty list. A usable one has one list entry per number.
    QCOMPARE(pattern.usable, !remainders.isEmpty());
    QCOMPARE(pattern.上期余数.size(), remainders.isEmpty() ? 0 : 6);
}

void TestGroupFilter::remainderClasses()
{
    // The index is the remainder, so multiples of three stand at 0. Together the three texts hold
    // 01 to 33 once each, padded to two digits.
    const std::array<QString, 3> classes = 余数号码();
    QCOMPARE(classes[0], QStringLiteral("03 06 09 12 15 18 21 24 27 30 33"));
    QCOMPARE(classes[1], QStringLiteral("01 04 07 10 13 16 19 22 25 28 31"));
    QCOMPARE(classes[2], QStringLiteral("02 05 08 11 14 17 20 23 26 29 32"));
}

void TestGroupFilter::remainderTest_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("passes");

    // Newest reds 01 05 12 20 28 33: remainders 1 2 0 2 1 0.
    QTest::newRow("same pattern") << "04 08 15 29 31 33" << true;
    QTest::newRow("sixth differs") << "04 08 15 29 31 32" << false;
    QTest::newRow("first differs") << "03 08 15 29 31 33" << false;
    QTest::newRow("with the blue") << "04 08 15 29 31 33  07" << false;
    QTest::newRow("surrounding blanks") << "  04 08 15 29 31 33 " << true;
    QTest::newRow("five numbers") << "04 08 15 29 31" << false;
    QTest::newRow("double blank inside") << "04  08 15 29 31 33" << false;
    // A one-digit field occurs in every class text.
    QTest::newRow("one-digit fields") << "4 8 5 9 1 3" << true;
}

void TestGroupFilter::remainderTest()
{
    QFETCH(QString, line);
    QFETCH(bool, passes);
    const RemainderPattern pattern = 上期余数Of(QStringLiteral("01 05 12 20 28 33 07"));
    // Fields are looked up as text within the class strings, not as numbers. In "one-digit
    // fields", 5 passes in third place, where remainder 0 is wanted, because that class contains
    // "15".
    QCOMPARE(号码是否合格(line, pattern.上期余数, 余数号码()), passes);
    // An unusable newest draw lets nothing pass.
    QVERIFY(!号码是否合格(line, 上期余数Of(QStringLiteral("01 05")).上期余数, 余数号码()));
}

void TestGroupFilter::remainderFilter()
{
    const RemainderPattern pattern = 上期余数Of(QStringLiteral("01 05 12 20 28 33 07"));
    // The fourth line is unsorted and has outer blanks, yet 10 02 03 23 01 06 gives 1 2 0 2 1 0
    // and passes. The others cover a wrong sixth number, a blank line, an extra number and a last
    // line without a line break.
    const QString groups = QStringLiteral("04 08 15 29 31 33\r\n04 08 15 29 31 32\r\n\r\n"
                                          "  10 02 03 23 01 06  \r\n04 08 15 29 31 33  07\r\n04 08 15 29 31 33");
    // Passing lines keep their order and duplicates, lose their outer blanks and each end in CRLF.
    QCOMPARE(除3余数过滤(groups, pattern.上期余数, 余数号码()),
        lines({ QStringLiteral("04 08 15 29 31 33"), QStringLiteral("10 02 03 23 01 06"),
            QStringLiteral("04 08 15 29 31 33") }));
    QCOMPARE(除3余数过滤(groups, QStringList(), 余数号码()), QString());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestGroupFilter)
#include "tst_groupfilter.moc"
