// The list of reds not drawn in the newest draws, computed from their number texts.
#include "statistics/notdrawn.h"

#include <QtTest>

namespace {
// Every red from..to (inclusive), two digits, one blank between them.
QString reds(int from, int to)
{
    QStringList numbers;
    for (int red = from; red <= to; ++red)
        numbers << QString::number(red).rightJustified(2, QLatin1Char('0'));
    return numbers.join(QLatin1Char(' '));
}

// 20 draws of 6 reds and one blue: the first 19 hold 01 to 32 between them, only the last
// holds 33, so a reader that stops early leaves 33 in the list.
QStringList twentyDrawsCoveringAll()
{
    QStringList draws;
    for (int i = 0; i < 19; ++i) {
        QStringList six;
        for (int k = 0; k < 6; ++k)
            six << QString::number((i * 6 + k) % 32 + 1).rightJustified(2, QLatin1Char('0'));
        six.sort();
        draws << six.join(QLatin1Char(' ')) + QStringLiteral(" 05");
    }
    draws << QStringLiteral("01 02 03 04 05 33 16");
    return draws;
}
} // namespace

class TestNotDrawn : public QObject
{
    Q_OBJECT
private slots:
    void notDrawnReds_data();
    void notDrawnReds();
};

void TestNotDrawn::notDrawnReds_data()
{
    QTest::addColumn<QStringList>("numberTexts"); // newest first
    QTest::addColumn<QString>("expected");

    QTest::newRow("worked example: the blue 07 is not read")
        << QStringList { "03 08 15 21 29 32 07" }
        << "01 02 04 05 06 07 09 10 11 12 13 14 16 17 18 19 20 22 23 24 25 26 27 28 30 31 33";

    // Reading every given row, and nothing else.
    QTest::newRow("all 33 in 20 draws") << twentyDrawsCoveringAll() << "";
    QTest::newRow("the same without the 20th") << twentyDrawsCoveringAll().mid(0, 19) << "33";
    QTest::newRow("a red in several draws")
        << QStringList { "01 02 03 04 05 06 07", "01 02 03 04 05 07 09", "02 03 04 05 06 08 10" } << reds(9, 33);

    // The lengths a number text comes in: only the six reds count.
    QTest::newRow("17 characters, no blue") << QStringList { "28 29 30 31 32 33" } << reds(1, 27);
    QTest::newRow("20 characters, one blue") << QStringList { "01 02 03 04 05 06 07" } << reds(7, 33);
    QTest::newRow("23 characters, two blues") << QStringList { "27 28 29 30 31 32 01 33" } << reds(1, 26) + " 33";

    // Fewer draws than were asked for, or none at all.
    QTest::newRow("fewer draws than N") << QStringList { "01 02 03 04 05 06 07", "28 29 30 31 32 33 01 00" }
                                        << reds(7, 27);
    QTest::newRow("an empty list") << QStringList() << reds(1, 33);

    // Damaged texts from a hand-edited list: a piece takes out only the red it names.
    QTest::newRow("empty number text") << QStringList { "" } << reds(1, 33);
    QTest::newRow("two blanks in a row") << QStringList { "10  20 30 31 32 33" }
                                         << reds(1, 9) + " " + reds(11, 19) + " " + reds(21, 29);
    QTest::newRow("one-digit pieces") << QStringList { "3 8 15 21 29 32" }
                                      << reds(1, 14) + " " + reds(16, 20) + " " + reds(22, 28) + " " + reds(30, 31)
            + " 33";
    QTest::newRow("pieces of two rows never join")
        << QStringList { "01 02 03 04 05 0", "6 07 08 09 10 11" } << reds(6, 6) + " " + reds(12, 33);
}

void TestNotDrawn::notDrawnReds()
{
    QFETCH(QStringList, numberTexts);
    QFETCH(QString, expected);
    QCOMPARE(::notDrawnReds(numberTexts), expected);
}

QTEST_GUILESS_MAIN(TestNotDrawn)
#include "tst_notdrawn.moc"
