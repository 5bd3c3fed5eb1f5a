/*
 * Tests the text helpers for number parsing, two-digit formatting, trimming and splitting. The
 * first two run over tables, where one row is one case; the blank handling is checked directly.
 * Throughout, only the space character counts as a blank, so tabs and line breaks are ordinary
 * characters.
 */
#include "common/textutil.h"

#include <QTest>

class TestTextUtil : public QObject
{
    Q_OBJECT
private slots:
    void toInt32_data();
    void toInt32();
    void twoDigits_data();
    void twoDigits();
    void blanks();
};

void TestTextUtil::toInt32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "33" << true << 33;
    QTest::newRow("blanks around") << "  7 " << true << 7;
    QTest::newRow("sign") << "-12" << true << -12;
    QTest::newRow("plus sign") << "+5" << true << 5;
    // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and .5 gives 0.
    QTest::newRow("half to even down") << "2.5" << true << 2;
    QTest::newRow("half to even up") << "3.5" << true << 4;
    QTest::newRow("fraction") << "4.6" << true << 5;
    QTest::newRow("leading point") << ".5" << true << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank only") << "   " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("digits then letters") << "12a" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("tab is no blank") << "\t3" << false << 0;
    QTest::newRow("exponent") << "1e3" << false << 0;
    QTest::newRow("two points") << "1.2.3" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    // One above the largest 32-bit value: the text still counts as numeric, but the expected value
    // is 0.
    QTest::newRow("beyond 32 bits") << "2147483648" << true << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
}

void TestTextUtil::toInt32()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(int, value);
    QCOMPARE(isNumeric(text), numeric);
    // value_or(0) makes a missing number look like a real 0; the isNumeric check above tells "abc"
    // from ".5". The :: is needed because the test slot has the same name.
    QCOMPARE(::toInt32(text).value_or(0), value);
}

void TestTextUtil::twoDigits_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // The cast is needed because the type streamed in must match the column's type exactly.
    QTest::newRow("one digit") << qint64(6) << "06";
    QTest::newRow("zero") << qint64(0) << "00";
    QTest::newRow("two digits") << qint64(33) << "33";
    QTest::newRow("three digits") << qint64(123) << "123";
    // The sign is not counted as a digit: 6 is padded to 06 and the minus stands before it.
    QTest::newRow("negative") << qint64(-6) << "-06";
}

void TestTextUtil::twoDigits()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(::twoDigits(value), text);
}

void TestTextUtil::blanks()
{
    // Trimming at the end stops at the tab, so the tab stays and only the space after it goes.
    QCOMPARE(trimBlanks("  a b \t "), QString("a b \t"));
    QCOMPARE(trimBlanks("\r\n x \r\n"), QString("\r\n x \r\n"));
    // Three blanks give four parts, the last one empty; an empty text still gives one empty part.
    QCOMPARE(splitAtBlanks("01  02 "), QStringList({ "01", "", "02", "" }));
    QCOMPARE(splitAtBlanks(""), QStringList({ "" }));
}

QTEST_GUILESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
