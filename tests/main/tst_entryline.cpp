// The draw-line parser, the six-number sorter and the add window's check of what was typed.
#include "common/ballnumbers.h"
#include "common/drawline.h"
#include "common/drawlist.h"
#include "main/drawentry.h"

#include <QTest>

// Feeds typed draw lines to the parser, number lists to the sorter and typed fields to the add
// window's check, then compares what comes back. The _data slots fill tables, and Qt Test runs the
// slot of the same name once for each row, where QFETCH picks the values by column name. Parser
// tests start from a new DrawList that already holds one draw, so rows cannot affect each other
// and duplicates can be tried. The batch test has no table: it runs the single-line parser first
// and holds the batch result against it.
class TestEntryLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseLinesInOrder();
    void sortSix_data();
    void sortSix();
    void entry_data();
    void entry();
};

namespace {
// Has to differ from the issues the tests expect to be added, such as 2007024, or those lines
// would be refused as duplicates.
const QString existingIssue = QStringLiteral("2007001");
const QString existingNumbers = QStringLiteral("01 02 03 04 05 06 07 00");

// Expects an empty list: the cell is set in row 0, which must be the row just appended.
void fillExisting(DrawList &list)
{
    list.append(DrawList::keyFor(existingIssue), existingIssue, existingNumbers);
    // A mark on the old row. parse() looks for it there afterwards and expects the same cell of an
    // added row to be empty.
    list.setCell(0, DrawList::FirstBallColumn, QStringLiteral("01"));
}
} // namespace

void TestEntryLine::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("numbers"); // empty: the line is ignored
    const QString good = QStringLiteral("2007024 08 09 17 25 27 32 06 15");
    const QString stored = QStringLiteral("08 09 17 25 27 32 06 15");

    QTest::newRow("two blues") << good << stored;
    // Eight fields are the least accepted: the issue, six reds and one blue. The missing second
    // blue is stored as 00.
    QTest::newRow("one blue") << "2007024 08 09 17 25 27 32 06"
                              << "08 09 17 25 27 32 06 00";
    QTest::newRow("unsorted reds, single digits") << "2007024 32 9 17 25 27 8 6"
                                                  << "08 09 17 25 27 32 06 00";
    QTest::newRow("blues keep their order") << "2007024 08 09 17 25 27 32 15 06"
                                            << "08 09 17 25 27 32 15 06";
    QTest::newRow("commas for blanks") << "2007024,08,09,17,25,27,32,06,15" << stored;
    QTest::newRow("blanks at the ends") << "   2007024 08 09 17 25 27 32 06 15  " << stored;
    QTest::newRow("ranges not tested") << "2007024 08 09 17 25 34 99 06 15"
                                       << "08 09 17 25 34 99 06 15";
    // Two digits are a least width, not a limit. 100 also stays behind 27 by value; sorted as text
    // it would stand between 09 and 17.
    QTest::newRow("three-digit ball keeps its digits") << "2007024 08 09 17 25 27 100 06"
                                                       << "08 09 17 25 27 100 06 00";

    // Commas followed by blanks leave empty fields: 15 of them.
    QTest::newRow("comma and blank") << "2007024, 08, 09, 17, 25, 27, 32, 06"
                                     << "";
    QTest::newRow("seven fields") << "2007024 08 09 17 25 27 32"
                                  << "";
    // The parser takes eight or nine fields and does not cut off a surplus, unlike the add window,
    // which keeps further numbers.
    QTest::newRow("ten fields") << "2007024 08 09 17 25 27 32 06 15 01"
                                << "";
    QTest::newRow("empty line") << ""
                                << "";
    QTest::newRow("blanks only") << "     "
                                 << "";
    // Untrimmed, eight commas would give nine empty fields, the count of a full draw, so the count
    // alone would not refuse this line.
    QTest::newRow("commas only") << ",,,,,,,,"
                                 << "";
    // "08\t09" stays one field, which leaves eight, an accepted count. The line fails because that
    // field is not a whole number.
    QTest::newRow("tab does not separate") << "2007024 08\t09 17 25 27 32 06 15"
                                           << "";
    QTest::newRow("issue already listed") << existingIssue + " 08 09 17 25 27 32 06 15"
                                          << "";

    // Ball fields that are not whole numbers keep the line out of the list.
    QTest::newRow("empty red between two blanks") << "2007024 08 09  25 27 32 06 15"
                                                  << "";
    QTest::newRow("letter O for a zero") << "2007024 O8 09 17 25 27 32 06 15"
                                         << "";
    QTest::newRow("word as blue") << "2007024 08 09 17 25 27 32 06 蓝"
                                  << "";
    // The comma counts as a blank and goes with the trimming; kept, it would open a tenth field
    // and the line would be refused.
    QTest::newRow("trailing comma trimmed") << "2007024 08 09 17 25 27 32 06 15,"
                                            << "08 09 17 25 27 32 06 15";
    QTest::newRow("signed red") << "2007024 +8 09 17 25 27 32 06 15"
                                << "";
    QTest::newRow("decimal red") << "2007024 8.0 09 17 25 27 32 06 15"
                                 << "";
    // QChar::isDigit accepts these characters, so a check built on it would let the line through.
    QTest::newRow("full-width digits") << "2007024 ０８ 09 17 25 27 32 06 15"
                                       << "";
    QTest::newRow("beyond 32 bits") << "2007024 08 09 17 25 27 32 06 99999999999"
                                    << "";
    // Only blanks are trimmed at the ends, so the last field is "15\r" and fails. Text with CR LF
    // must lose its CR before it gets here.
    QTest::newRow("CR left at the end") << good + "\r"
                                        << "";

    // Nine fields with the first blue empty: the empty field is left out and the draw kept.
    QTest::newRow("empty first blue") << "2007024 08 09 17 25 27 32  15"
                                      << "08 09 17 25 27 32 15";
    // The stored text has seven numbers here and no 00 is filled in, so code reading it cannot
    // count on eight.
    QTest::newRow("empty first blue, commas") << "2007024,08,09,17,25,27,32,,15"
                                              << "08 09 17 25 27 32 15";
    QTest::newRow("empty first blue, word as second") << "2007024 08 09 17 25 27 32  蓝"
                                                      << "";
}

void TestEntryLine::parse()
{
    QFETCH(QString, line);
    QFETCH(QString, numbers);
    DrawList list;
    fillExisting(list);

    const bool added = 添加一行开奖号码(list, line);

    // The return value and the list must agree: true goes with one new row, false with none.
    QCOMPARE(added, !numbers.isEmpty());
    // The row that was there is never touched.
    QCOMPARE(list.numberText(0), existingNumbers);
    QCOMPARE(list.cell(0, DrawList::FirstBallColumn), QStringLiteral("01"));
    if (numbers.isEmpty()) {
        QCOMPARE(list.count(), 1);
        return;
    }
    QCOMPARE(list.count(), 2);
    // Fixed for the whole table, so a row in parse_data() that expects a draw must use issue
    // 2007024.
    QCOMPARE(list.issue(1), QStringLiteral("2007024"));
    QCOMPARE(list.key(1), QStringLiteral("A2007024"));
    QCOMPARE(list.numberText(1), numbers);
    QCOMPARE(list.cell(1, DrawList::FirstBallColumn), QString());
    QVERIFY(list.containsKey(QStringLiteral("A2007024")));
}

// The batch path appends what the single-line path would, line after line.
void TestEntryLine::parseLinesInOrder()
{
    const QStringList lines = {
        QStringLiteral("2007003 01 02 03 04 05 06 07"),
        QStringLiteral("garbage"),
        existingIssue + QStringLiteral(" 11 12 13 14 15 16 01"),
        QStringLiteral("2007002 33 32 31 30 29 28 16 01"),
        QStringLiteral("2007003 21 22 23 24 25 26 09"), // the first line with an issue wins
        QString(),
        QStringLiteral("2007004 1 2 3 4 5 6 7 8 9"),
    };
    DrawList one;
    fillExisting(one);
    for (const QString &line : lines)
        添加一行开奖号码(one, line);
    DrawList batch;
    fillExisting(batch);

    // Counts the lines added, not those given. Of the seven, 2007003 and 2007002 go in; the others
    // are malformed, empty or repeat an issue, either the one already listed or one added earlier
    // in the same batch.
    QCOMPARE(addDrawLines(batch, lines), 2);

    QCOMPARE(batch.count(), 3);
    for (int row = 0; row < one.count(); ++row) {
        QCOMPARE(batch.key(row), one.key(row));
        QCOMPARE(batch.numberText(row), one.numberText(row));
    }
    // Literal values, because the loop above would also pass if both paths were wrong in the same
    // way. 2007003 stays ahead of 2007002: rows keep the order of the lines, not of the issues.
    QCOMPARE(batch.numberText(1), QStringLiteral("01 02 03 04 05 06 07 00"));
    QCOMPARE(batch.numberText(2), QStringLiteral("28 29 30 31 32 33 16 01"));
    QCOMPARE(batch.numberText(0), existingNumbers);
    QCOMPARE(addDrawLines(batch, {}), 0);
}

void TestEntryLine::sortSix_data()
{
    QTest::addColumn<QList<qint32>>("given");
    QTest::addColumn<QList<qint32>>("sorted");
    // Sorting the whole list would bring the 0 to the front; only the first six places may move.
    QTest::newRow("seventh stays") << QList<qint32> { 33, 1, 17, 5, 9, 2, 0 }
                                   << QList<qint32> { 1, 2, 5, 9, 17, 33, 0 };
    QTest::newRow("equal values kept") << QList<qint32> { 5, 5, 1, 1, 3, 3 } << QList<qint32> { 1, 1, 3, 3, 5, 5 };
    QTest::newRow("beyond 99 numerically")
        << QList<qint32> { 100, 99, 7, 1000, 0, 8, 16, 2 } << QList<qint32> { 0, 7, 8, 99, 100, 1000, 16, 2 };
    // A list shorter than six is sorted as far as it goes.
    QTest::newRow("fewer than six") << QList<qint32> { 9, 3, 6 } << QList<qint32> { 3, 6, 9 };
}

void TestEntryLine::sortSix()
{
    QFETCH(QList<qint32>, given);
    QFETCH(QList<qint32>, sorted);
    QCOMPARE(排序6个号码(given), sorted);

    // The span form sorts the caller's own storage, so it works on a copy and the result is read
    // from there.
    std::vector<qint32> inPlace(given.begin(), given.end());
    排序6个号码(std::span<qint32>(inPlace));
    QCOMPARE(QList<qint32>(inPlace.begin(), inPlace.end()), sorted);
}

void TestEntryLine::entry_data()
{
    using P = DrawEntry::Problem;
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("numberText");
    const QString issue = QStringLiteral("2007024");

    // The parser would store these seven numbers with a closing 00; the check leaves the count as
    // typed.
    QTest::newRow("one blue, no 00 added") << issue << "32 09 17 25 27 08 06" << int(P::None) << "08 09 17 25 27 32 06";
    QTest::newRow("two blues") << issue << "32 09 17 25 27 08 06 15" << int(P::None) << "08 09 17 25 27 32 06 15";
    QTest::newRow("every further number kept")
        << issue << "1 2 3 4 5 6 7 8 9 10" << int(P::None) << "01 02 03 04 05 06 07 08 09 10";
    QTest::newRow("six numbers, no blue") << issue << "6 5 4 3 2 1" << int(P::None) << "01 02 03 04 05 06";
    QTest::newRow("blanks at the ends") << "  2007024 "
                                        << "  08 09 17 25 27 32 06  " << int(P::None) << "08 09 17 25 27 32 06";
    // An empty place is skipped only once six numbers are filled; among the first six it is
    // reported as EmptyPlace.
    QTest::newRow("double blank after the reds skipped")
        << issue << "08 09 17 25 27 32  06" << int(P::None) << "08 09 17 25 27 32 06";

    QTest::newRow("empty issue") << ""
                                 << "08 09 17 25 27 32 06" << int(P::Incomplete) << "";
    QTest::newRow("blank issue") << "   "
                                 << "08 09 17 25 27 32 06" << int(P::Incomplete) << "";
    QTest::newRow("empty numbers") << issue << "" << int(P::Incomplete) << "";
    QTest::newRow("blank numbers") << issue << "    " << int(P::Incomplete) << "";

    QTest::newRow("letter O in the issue") << "2OO7024"
                                           << "08 09 17 25 27 32 06" << int(P::NotNumeric) << "";
    QTest::newRow("word among the numbers") << issue << "08 09 十七 25 27 32 06" << int(P::NotNumeric) << "";
    // Commas do not separate here, so this is a single field. NotNumeric is still reported and not
    // TooFewNumbers: the number test comes before the count.
    QTest::newRow("comma among the numbers") << issue << "08,09,17,25,27,32,06" << int(P::NotNumeric) << "";
    QTest::newRow("decimal issue") << "2007.024"
                                   << "08 09 17 25 27 32 06" << int(P::NotNumeric) << "";
    QTest::newRow("signed number") << issue << "08 09 17 25 27 32 -6" << int(P::NotNumeric) << "";
    QTest::newRow("tab between numbers") << issue << "08\t09 17 25 27 32 06" << int(P::NotNumeric) << "";
    QTest::newRow("number beyond 32 bits") << issue << "08 09 17 25 27 32 99999999999" << int(P::NotNumeric) << "";

    QTest::newRow("five numbers") << issue << "08 09 17 25 27" << int(P::TooFewNumbers) << "";
    // Six fields but five numbers. Empty fields do not count, and TooFewNumbers takes precedence
    // over EmptyPlace.
    QTest::newRow("five numbers, double blank") << issue << "08 09  17 25 27" << int(P::TooFewNumbers) << "";
    QTest::newRow("double blank among the reds") << issue << "08 09  17 25 27 32 06" << int(P::EmptyPlace) << "";
}

void TestEntryLine::entry()
{
    QFETCH(QString, issue);
    QFETCH(QString, numbers);
    QFETCH(int, problem);
    QFETCH(QString, numberText);

    const DrawEntry entry = checkDrawEntry(issue, numbers);

    QCOMPARE(int(entry.problem), problem);
    // Issue and number text are compared only for an accepted entry; for a refused one the
    // numberText column is not looked at.
    if (entry.problem == DrawEntry::Problem::None) {
        QCOMPARE(entry.issue, QStringLiteral("2007024"));
        QCOMPARE(entry.numberText, numberText);
        QVERIFY(drawEntryMessage(entry.problem).isEmpty());
    } else {
        QVERIFY(!drawEntryMessage(entry.problem).isEmpty());
    }
}

// Runs without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(TestEntryLine)
#include "tst_entryline.moc"
