/*
 * Tests the draw list: splitting a line of numbers into eight ball columns, sorting by header
 * click, and the uniqueness of row keys. Each test builds its own lists, so the tests share no
 * state and can run in any order.
 */
#include "common/drawlist.h"

#include "testsupport.h"

#include <QTest>

namespace {
// Every row gets the same numbers, so rows differ by key and issue until a test changes a cell.
void fill(DrawList &list, const QStringList &issues)
{
    for (const QString &issue : issues)
        list.append(DrawList::keyFor(issue), issue, QStringLiteral("01 02 03 04 05 06 07"));
}
} // namespace

class TestDrawList : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two by name and runs split once for each row that split_data adds.
    void split_data();
    void split();
    void headerClicksShareOneFlag();
    void keysStayUnique();
};

void TestDrawList::split_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QStringList>("balls");
    QTest::newRow("eight") << "08 09 17 25 27 32 06 15"
                           << QStringList { "08", "09", "17", "25", "27", "32", "06", "15" };
    QTest::newRow("seven") << "08 09 17 25 27 32 06" << QStringList { "08", "09", "17", "25", "27", "32", "06", "" };
    QTest::newRow("empty") << "" << QStringList { "", "", "", "", "", "", "", "" };
    // Each blank separates, so two in a row leave an empty column between "01" and "02".
    QTest::newRow("double blank") << "01  02" << QStringList { "01", "", "02", "", "", "", "", "" };
    QTest::newRow("nine, as text") << "1 2 3 4 5 6 7 8 x" << QStringList { "1", "2", "3", "4", "5", "6", "7", "8" };
}

void TestDrawList::split()
{
    QFETCH(QString, numbers);
    QFETCH(QStringList, balls);
    DrawList list;
    // The row is first split with eight full numbers, so the second split has to overwrite old
    // cells. With seven numbers the last column must become "" and not keep "08".
    list.append("A1", "1", "01 02 03 04 05 06 07 08");
    list.splitBallColumns();
    list.changeRow(0, "A1", "1", numbers);
    list.splitBallColumns();
    QStringList got;
    for (int k = 0; k < 8; ++k)
        got << list.cell(0, DrawList::FirstBallColumn + k);
    QCOMPARE(got, balls);
}

void TestDrawList::headerClicksShareOneFlag()
{
    // The header click: the sort key from the column, one flag flipped for all columns.
    DrawList list;
    fill(list, { "2007010", "2007002", "2007099", "2007050" });
    list.setCell(0, 2, "09");
    list.setCell(1, 2, "10");
    list.setCell(2, 2, "");
    list.setCell(3, 2, "01");
    const auto click = [&list](int column) { list.headerClick(column); };
    // The first click sorts descending, the second ascending; the third, on another column, is
    // descending again because the flag is shared.
    click(1);
    QCOMPARE(issuesOf(list), QStringList({ "2007099", "2007050", "2007010", "2007002" }));
    click(1);
    QCOMPARE(issuesOf(list), QStringList({ "2007002", "2007010", "2007050", "2007099" }));
    click(3); // 红1, by text: "10" > "09" > "01" > ""
    QCOMPARE(issuesOf(list), QStringList({ "2007002", "2007010", "2007050", "2007099" }));
    // The issue order happens to equal the one before this click, so the flag is what shows that
    // the click took effect.
    QCOMPARE(list.sortOrder(), 1);
    QCOMPARE(list.cell(0, 2), QString("10"));
    QCOMPARE(list.cell(3, 2), QString(""));

    // Text, not numbers: "9" sorts after "10".
    DrawList text;
    fill(text, { "9", "10", "100" });
    text.sortBy(0, 0);
    QCOMPARE(issuesOf(text), QStringList({ "10", "100", "9" }));
}

void TestDrawList::keysStayUnique()
{
    DrawList list;
    QVERIFY(list.append("A1", "1"));
    QVERIFY(list.append("A2", "2"));
    QVERIFY(!list.append("A1", "1"));
    // Row 1 may not take the key of row 0, and the refused change must leave its issue at "2".
    QVERIFY(!list.changeRow(1, "A1", "1", "x"));
    QCOMPARE(list.issue(1), QString("2"));
    // A row's own key does not count as a duplicate.
    QVERIFY(list.changeRow(1, "A2", "2", "new"));
    QVERIFY(list.changeRow(1, "A3", "3", "new"));
    QVERIFY(list.append("A2", "2")); // the old key is free again
    list.removeRowAt(0);
    QVERIFY(list.append("A1", "1"));
    list.clear();
    QCOMPARE(list.count(), 0);
    QVERIFY(list.append("A3", "3"));
}

// The test runs without a GUI application. The moc file is included because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestDrawList)
#include "tst_drawlist.moc"
