// What the prediction windows decide without a window: the count and the filter check.
#include "common/ballrange.h"
#include "forecast/forecastwindowlogic.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QtTest>

#include <limits>

// Two of the tests read their cases from the _data function of the same name: groupCount sends a
// typed text and a locale through 检查预测组数, filterCheck a line and its ranges through 过滤号码合法. The
// last test makes up its own cases and compares 过滤号码合法 with filterCheckWholeText.
class TestForecastWindowLogic : public QObject
{
    Q_OBJECT
private slots:
    void groupCount_data();
    void groupCount();
    void filterCheck_data();
    void filterCheck();
    void filterCheckAgreesWithWholeText();
};

// Rows with OutOfRange or NotNumber expect a count of 0: a refused text must not leave a partly
// read number in the result.
void TestForecastWindowLogic::groupCount_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status"); // GroupCountStatus
    QTest::addColumn<int>("count");
    const int ok = int(GroupCountStatus::Ok);
    const int range = int(GroupCountStatus::OutOfRange);
    const int number = int(GroupCountStatus::NotNumber);
    const QString c = QStringLiteral("C");
    QTest::newRow("one") << c << "1" << ok << 1;
    QTest::newRow("halves to even up") << c << "1.5" << ok << 2;
    QTest::newRow("halves to even down") << c << "2.5" << ok << 2;
    QTest::newRow("upper bound") << c << "10000" << ok << 10000;
    // The bounds apply to the rounded number, not to the typed one: 10000.5 is a half and goes to
    // the even 10000, which still fits, while 10000.51 goes to 10001 and is refused. By the same
    // rule 0.5 becomes 0 and falls below the range.
    QTest::newRow("upper bound by rounding") << c << "10000.5" << ok << 10000;
    QTest::newRow("above by rounding") << c << "10000.51" << range << 0;
    QTest::newRow("half to zero") << c << "0.5" << range << 0;
    QTest::newRow("point first") << c << ".5e1" << ok << 5;
    QTest::newRow("point last") << c << "7." << ok << 7;
    QTest::newRow("plus sign and blanks") << c << " +7 " << ok << 7;
    QTest::newRow("minus") << c << "-7" << range << 0;
    QTest::newRow("two points") << c << "1.2.3" << number << 0;
    QTest::newRow("blanks only") << c << "   " << number << 0;
    QTest::newRow("blank inside") << c << "1 000" << number << 0;
    QTest::newRow("sign alone") << c << "-" << number << 0;

    // Group separators stand between digits before the point, in groups of any size.
    QTest::newRow("group separator") << c << "1,000" << ok << 1000;
    QTest::newRow("group separator and fraction") << c << "1,000.5" << ok << 1000;
    // The separators drop out whatever the group length, so 10,00 reads as 1000.
    QTest::newRow("groups of any size") << c << "10,00" << ok << 1000;
    QTest::newRow("separator first") << c << ",100" << number << 0;
    QTest::newRow("separator last") << c << "100," << number << 0;
    QTest::newRow("separator after the sign") << c << "+,100" << number << 0;
    QTest::newRow("two separators in a row") << c << "1,,000" << number << 0;
    QTest::newRow("separator after the point") << c << "1.000,5" << number << 0;
    QTest::newRow("separator in the exponent") << c << "1e1,0" << number << 0;

    // Exponent forms.
    QTest::newRow("exponent") << c << "1e3" << ok << 1000;
    QTest::newRow("exponent upper case, signed") << c << "2.5E+3" << ok << 2500;
    // The exponent is applied before the rounding: 25e-1 is 2.5 and goes to the even 2, while 5e-1
    // is 0.5, goes to 0 and is out of range.
    QTest::newRow("negative exponent") << c << "25e-1" << ok << 2;
    QTest::newRow("exponent to zero") << c << "5e-1" << range << 0;
    QTest::newRow("exponent without digits") << c << "1e" << number << 0;
    QTest::newRow("exponent sign without digits") << c << "1e+" << number << 0;
    QTest::newRow("exponent alone") << c << "e3" << number << 0;
    QTest::newRow("fraction in the exponent") << c << "1e3.5" << number << 0;
    QTest::newRow("exponent beyond 10000") << c << "1e5" << range << 0;

    // A number of any size is a number, only out of range.
    QTest::newRow("beyond 32 bits") << c << "99999999999" << range << 0;
    // Four hundred digits exceed the largest double, about 1.8e308; the status must still be
    // OutOfRange and not NotNumber.
    QTest::newRow("hundreds of nines") << c << QString(400, QLatin1Char('9')) << range << 0;
    QTest::newRow("minus hundreds of nines") << c << "-" + QString(400, QLatin1Char('9')) << range << 0;
    QTest::newRow("hundred thousand digits") << c << "1" + QString(100000, QLatin1Char('0')) << range << 0;
    QTest::newRow("long fraction") << c << "7." + QString(100000, QLatin1Char('0')) << ok << 7;
    // This exponent has twenty digits and does not fit in 64 bits, yet the text still counts as a
    // number. With 0 in front, two rows down, the value stays zero and is refused for being too
    // small, not too large.
    QTest::newRow("huge exponent") << c << "1e99999999999999999999" << range << 0;
    QTest::newRow("tiny exponent") << c << "1e-99999999999999999999" << range << 0;
    QTest::newRow("zero with a huge exponent") << c << "0e99999999999999999999" << range << 0;

    // Forms a looser number reading would take are not numbers here.
    QTest::newRow("brackets") << c << "(5)" << number << 0;
    QTest::newRow("trailing sign") << c << "5-" << number << 0;
    QTest::newRow("hexadecimal") << c << "&H10" << number << 0;
    QTest::newRow("currency") << c << "$5" << number << 0;
    QTest::newRow("full-width digits") << c << "５" << number << 0;

    // The locale's own signs: a German system groups with "." and has "," as its point.
    const QString de = QStringLiteral("de_DE");
    QTest::newRow("de: group separator") << de << "1.000" << ok << 1000;
    // Groups may have any size, so the dot here is a separator and the text reads as 15; the C
    // locale reads the same text as 1.5 and rounds it to 2.
    QTest::newRow("de: dot between digits groups") << de << "1.5" << ok << 15;
    QTest::newRow("de: comma is the point") << de << "2,5" << ok << 2;
    QTest::newRow("de: comma and exponent") << de << "2,5e3" << ok << 2500;
    QTest::newRow("de: dot after the point") << de << "1,000.5" << number << 0;
    QTest::newRow("de: dot last") << de << "7." << number << 0;
    QTest::newRow("zh_CN: group separator") << "zh_CN"
                                            << "1,000" << ok << 1000;
}

void TestForecastWindowLogic::groupCount()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(int, count);
    const GroupCount result = 检查预测组数(text, locale == QStringLiteral("C") ? QLocale::c() : QLocale(locale));
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.count, count);
}

// The rows follow one picture: a number of the range is written with at least two digits, the
// line's tokens are cut out of that text in turn, and a number whose text becomes empty is gone.
// The line is refused once a position has no number left. So 5 is 05, the token 5 leaves 0, and
// the number stays.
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
    // A range whose MIN exceeds its MAX holds no number from the start, so even an empty line is
    // refused.
    QTest::newRow("min above max on a later position") << 5 << 20 << 19 << "" << false;
    QTest::newRow("order of tokens: 1 then 11") << 0 << 11 << 11 << "11 1" << false;
    // Every digit deleted: each number of a hand-edited huge range goes, without a hang.
    QTest::newRow("huge range, all digits")
        << -1 << 0 << std::numeric_limits<qint32>::max() << "33 0 1 2 3 4 5 6 7 8 9" << false;
    // 1122 loses the 12 in its middle and closes up to 12, which the second token then removes.
    // The row below has the token once, and the 12 stays.
    QTest::newRow("a deletion brings a token together") << 0 << 1122 << 1122 << "12 12" << false;
    QTest::newRow("once is not enough for that") << 0 << 1122 << 1122 << "12" << true;
    // The sign stands in front of the two digits: -5 is -05, the token - leaves 05, and the token
    // 05 empties it.
    QTest::newRow("minus sign as a token") << 0 << -5 << -5 << "- 05" << false;
    QTest::newRow("letters never match a digit") << 0 << 7 << 7 << "o7 O7 07x" << true;
    QTest::newRow("negative numbers keep their sign")
        << -1 << std::numeric_limits<qint32>::min() << -1 << "0 1 2 3 4 5 6 7 8 9" << true;
    // A long line before the tokens that delete everything: each number runs through all of it.
    QString junk;
    // 7919 shares no factor with 9000, so the 2400 tokens all differ: 1000, 8919, 7838 and so on.
    // None of them can be skipped as a repeat of an earlier one.
    for (int i = 0; i < 2400; ++i)
        junk += QString::number(1000 + (i * 7919) % 9000) + QLatin1Char(' ');
    QTest::newRow("huge range, long line, then all digits")
        << -1 << 0 << std::numeric_limits<qint32>::max() << junk + "0 1 2 3 4 5 6 7 8 9" << false;
    QTest::newRow("negative huge range, long line, then all digits and the sign")
        << -1 << std::numeric_limits<qint32>::min() << std::numeric_limits<qint32>::max()
        << junk + "- 0 1 2 3 4 5 6 7 8 9" << false;
    // The block names 0 to 8 and is repeated 600 times, 5400 tokens without a 9. Numbers such as 9
    // or 99 outlast them all, so the answer hangs on the very last token.
    QTest::newRow("long line of one-digit tokens") << -1 << 0 << std::numeric_limits<qint32>::max()
                                                   << QStringLiteral("0 1 2 3 4 5 6 7 8 ").repeated(600) + "9" << false;
}

void TestForecastWindowLogic::filterCheck()
{
    QFETCH(int, position);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, line);
    QFETCH(bool, valid);
    // Positions that a row does not name keep the ranges of a new BallRangeTable.
    BallRangeTable ranges;
    for (int k = 0; k < 6; ++k) {
        if (position == k || position == -1) {
            ranges.min[k] = min;
            ranges.max[k] = max;
        }
    }
    QCOMPARE(过滤号码合法(line, ranges), valid);
}

void TestForecastWindowLogic::filterCheckAgreesWithWholeText()
{
    // Small ranges and short tokens of digits, so that lists empty often; now and then a minus,
    // a letter, a tab, a doubled blank or a range whose MIN exceeds its MAX.
    QRandomGenerator random(20070124);
    // Each digit stands here four times among 44 characters, the minus, both letters and the tab
    // once each. A larger share of those would make fewer tokens match a number.
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789-aA\t");
    int valid = 0;
    int refused = 0;
    for (int run = 0; run < 4000; ++run) {
        BallRangeTable ranges;
        for (int k = 0; k < 6; ++k) {
            if (random.bounded(2) == 0)
                continue;
            ranges.min[k] = random.bounded(-15, 41);
            // The addend runs from -1 to 4, so a range holds zero to five numbers: a MIN of 7
            // gives anything from the empty 7..6 to 7..11.
            ranges.max[k] = ranges.min[k] + random.bounded(-1, 5);
        }
        QString line = QString(random.bounded(2), QLatin1Char(' '));
        const int tokens = random.bounded(12);
        for (int t = 0; t < tokens; ++t) {
            const int length = 1 + random.bounded(3);
            for (int i = 0; i < length; ++i)
                line += alphabet.at(random.bounded(alphabet.size()));
            line += QString(1 + random.bounded(2), QLatin1Char(' '));
        }
        const bool plain = filterCheckWholeText(line, ranges);
        // The line is quoted so that leading, trailing and doubled blanks show in the failure
        // text.
        QString inputs = QLatin1Char('"') + line + QStringLiteral("\" with");
        for (int k = 0; k < 6; ++k)
            inputs += QStringLiteral(" %1..%2").arg(ranges.min[k]).arg(ranges.max[k]);
        QVERIFY2(过滤号码合法(line, ranges) == plain, qPrintable(inputs));
        ++(plain ? valid : refused);
    }
    // Both answers come up often enough for the comparison to mean something.
    QVERIFY(valid > 400);
    // A change to the ranges or the alphabet that pushes either answer down to a tenth of the 4000
    // runs fails here, even if both functions agree throughout.
    QVERIFY(refused > 400);
}

// No application object is made, so a test added to this class must not rely on one.
QTEST_APPLESS_MAIN(TestForecastWindowLogic)
#include "tst_forecastwindowlogic.moc"
