// Reading the draws of a history page's first table, and which page an address shows.
#include "online/historysite.h"
#include "online/historytable.h"

#include <QTest>

using Rows = QList<QStringList>;
Q_DECLARE_METATYPE(Rows)

class TestHistoryTable : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slot of the same name ending in _data first, then the test once for each
    // row it added. The addresses test has no such table and runs once.
    void drawLines_data();
    void drawLines();
    void tableSize_data();
    void tableSize();
    void drawDate_data();
    void drawDate();
    void issue_data();
    void issue();
    void trackedPage_data();
    void trackedPage();
    void addresses();
};

namespace {
// The first three cells vary and the other four are fixed, so a row has seven cells. The 6-cell
// and 8-cell cases are cut from or added to this shape.
QStringList drawRow(const QString &date, const QString &issue, const QString &numbers)
{
    return { date, issue, numbers, QStringLiteral("12,345,678"), QStringLiteral("5"), QStringLiteral("100"),
        QStringLiteral("详细") };
}

// A page as the site lays it out: two heading rows, draws, a footer row of one cell; padded
// with draws of issue 2099001… up to `size` rows.
Rows tableOf(const Rows &draws, int size = 25)
{
    // The first heading row has five cells, but the second has seven like a draw, so the cell
    // count alone cannot rule it out; its texts must fail as date and issue.
    Rows rows { { QStringLiteral("开奖日期"), QStringLiteral("期号"), QStringLiteral("中奖号码"),
                    QStringLiteral("销售额(元)"), QStringLiteral("中奖注数") },
        drawRow(QStringLiteral("开奖日期"), QStringLiteral("期号"), QStringLiteral("中奖号码")) };
    rows += draws;
    // Stopping at size - 1 leaves room for the footer. With one draw and size 25, the table starts
    // at 3 rows, gains 21 padding draws to reach 24, and the footer makes 25. The padding issues
    // start at 2099001 whatever draws come before them.
    for (int i = 0; rows.size() < size - 1; ++i)
        rows.append(drawRow(
            QStringLiteral("2020-01-01"), QString::number(2099001 + i), QStringLiteral("01 02 03 04 05 06 07")));
    rows.append({ QStringLiteral("共85页 下一页") });
    return rows;
}
} // namespace

void TestHistoryTable::drawLines_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("line"); // empty: the row is passed over

    // number cells as the pages write them
    QTest::newRow("blank-separated") << drawRow("2007-03-04", "2007024", "08 09 17 25 27 32 06")
                                     << "2007024 08 09 17 25 27 32 06";
    // Fourteen digits without blanks are cut into pairs from the left, which gives the same line
    // as the blank-separated cell.
    QTest::newRow("glued pairs") << drawRow("2007-03-04", "2007024", "08091725273206")
                                 << "2007024 08 09 17 25 27 32 06";
    QTest::newRow("glued, two blues") << drawRow("2007-03-04", "2007024", "0809172527320615")
                                      << "2007024 08 09 17 25 27 32 06 15";
    // Thirteen digits give six pairs and a single digit left over. That digit is kept as it is, so
    // the line ends in 6 and not 06.
    QTest::newRow("odd digit count") << drawRow("2007-03-04", "2007024", "0809172527326")
                                     << "2007024 08 09 17 25 27 32 6";
    QTest::newRow("blanks around every cell")
        << drawRow("  2007-03-04 ", " 2007024  ", "  08091725273206 ") << "2007024 08 09 17 25 27 32 06";
    // rows that hold no draw
    QTest::newRow("heading") << drawRow("开奖日期", "期号", "中奖号码") << "";
    QTest::newRow("bad date") << drawRow("2007-13-04", "2007024", "08091725273206") << "";
    // The second and third characters are the letter O, not zeros.
    QTest::newRow("issue with a letter") << drawRow("2007-03-04", "2OO7024", "08091725273206") << "";
    QTest::newRow("empty issue") << drawRow("2007-03-04", "  ", "08091725273206") << "";
    QTest::newRow("6 cells") << drawRow("2007-03-04", "2007024", "08091725273206").mid(0, 6) << "";
    // The inner parentheses make "x" the eighth cell of the list. Without them it would go to the
    // test row as the next column's value.
    QTest::newRow("8 cells") << (drawRow("2007-03-04", "2007024", "08091725273206") << "x") << "";
}

void TestHistoryTable::drawLines()
{
    QFETCH(QStringList, row);
    QFETCH(QString, line);
    const QStringList lines = historyDrawLines(tableOf({ row }));
    // 21 padding draws follow the row under test
    QCOMPARE(lines.size(), (line.isEmpty() ? 0 : 1) + 21);
    // For a row that is passed over, the first line is padding draw 2099001, so there is nothing
    // to compare with the expected text.
    if (!line.isEmpty())
        QCOMPARE(lines.first(), line);
    // The last of the 21 padding draws is 2099001 + 20 = 2099021. Finding it at the end shows that
    // a rejected row does not stop the reading and that the footer adds no line.
    QVERIFY(lines.last().startsWith("2099021 "));
}

void TestHistoryTable::tableSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lines"); // every row but the two headings and the footer is a draw
    // The draws are read from tables of 21 to 30 rows. One row fewer or more gives no lines at
    // all, rather than a part of the table.
    QTest::newRow("20 rows") << 20 << 0;
    QTest::newRow("21 rows") << 21 << 18;
    QTest::newRow("30 rows") << 30 << 27;
    QTest::newRow("31 rows") << 31 << 0;
    QTest::newRow("no rows") << 0 << 0;
}

void TestHistoryTable::tableSize()
{
    QFETCH(int, size);
    QFETCH(int, lines);
    // tableOf adds two headings and a footer whatever the size, so it cannot build an empty table
    // and the 0 case needs its own.
    const Rows rows = size == 0 ? Rows() : tableOf({}, size);
    QCOMPARE(rows.size(), size);
    QCOMPARE(historyDrawLines(rows).size(), lines);
}

void TestHistoryTable::drawDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("date");
    QTest::newRow("dashes") << "2026-08-20" << true;
    QTest::newRow("slashes, short parts") << "2026/8/20" << true;
    QTest::newRow("dots") << "2026.08.20" << true;
    QTest::newRow("chinese") << "2026年8月20日" << true;
    QTest::newRow("leap day") << "2024-02-29" << true;
    QTest::newRow("heading") << "开奖日期" << false;
    // Set against the leap day of 2024 above, this shows that the day is checked against the
    // calendar and not just for its range.
    QTest::newRow("no leap day") << "2026-02-29" << false;
    QTest::newRow("month 13") << "2026-13-01" << false;
    // Both separators must be the same character.
    QTest::newRow("mixed separators") << "2026-08/20" << false;
    QTest::newRow("chinese without 日") << "2026年8月20" << false;
    QTest::newRow("time added") << "2026-08-20 21:15" << false;
    QTest::newRow("digits only") << "20260820" << false;
    QTest::newRow("empty") << "" << false;
}

void TestHistoryTable::drawDate()
{
    QFETCH(QString, text);
    QFETCH(bool, date);
    QCOMPARE(readsAsDrawDate(text), date);
}

void TestHistoryTable::issue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("issue");
    QTest::newRow("digits") << "2007024" << true;
    QTest::newRow("blanks around") << " 2007024 " << true;
    QTest::newRow("heading") << "期号" << false;
    QTest::newRow("sign") << "-2007024" << false;
    QTest::newRow("decimal") << "2007.024" << false;
    // Unicode counts these characters as decimal digits too, so a general digit test such as
    // QChar::isDigit would let them through; an issue takes ASCII digits.
    QTest::newRow("full-width digits") << "２００７０２４" << false;
    QTest::newRow("blank inside") << "2007 024" << false;
    // Blanks around the number are passed over, but a tab is not.
    QTest::newRow("tab") << "2007024\t" << false;
}

void TestHistoryTable::issue()
{
    QFETCH(QString, text);
    QFETCH(bool, issue);
    QCOMPARE(readsAsIssue(text), issue);
}

void TestHistoryTable::trackedPage_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("page"); // 0: not a history page
    QTest::addColumn<QString>("status");
    const QString root = "http://127.0.0.1:8080/zhcw/inc/ssq/";
    // the pages the window asks for
    QTest::newRow("first page") << root + "ssq_wqhg.jsp" << 1 << "目前是第1页。";
    QTest::newRow("page 7") << root + "ssq_wqhg.jsp?pageNum=7" << 7 << "目前是第7页。";
    QTest::newRow("other items too") << root + "ssq_wqhg.jsp?a=1&pageNum=12" << 12 << "目前是第12页。";
    QTest::newRow("bad page number") << root + "ssq_wqhg.jsp?pageNum=x" << 0 << "";
    // The number is larger than 2147483647. It must give no page, not a value wrapped into the
    // range of int.
    QTest::newRow("page number beyond 32 bits") << root + "ssq_wqhg.jsp?pageNum=99999999999" << 0 << "";
    // the list pages
    QTest::newRow("list.html") << root + "list.html" << 1 << "目前是第1页。";
    QTest::newRow("LIST.HTML") << root + "LIST.HTML" << 1 << "目前是第1页。";
    QTest::newRow("list_3.html") << root + "list_3.html" << 3 << "目前是第3页。";
    QTest::newRow("list_x.html") << root + "list_x.html" << 0 << "";
    // other pages
    QTest::newRow("about:blank") << "about:blank" << 0 << "";
    // A pageNum item is not enough; the path must be that of a history page.
    QTest::newRow("another page") << "http://127.0.0.1:8080/index.jsp?pageNum=3" << 0 << "";
}

void TestHistoryTable::trackedPage()
{
    QFETCH(QString, url);
    QFETCH(int, page);
    QFETCH(QString, status);
    const std::optional<HistoryPage> tracked = trackedHistoryPage(url);
    // The 0 in the table stands for an empty optional. Rows with 0 end here, so their status text
    // is not compared.
    QCOMPARE(tracked.has_value(), page != 0);
    if (tracked) {
        QCOMPARE(tracked->number, page);
        QCOMPARE(historyPageStatus(*tracked), status);
    }
}

void TestHistoryTable::addresses()
{
    const QString root = "http://kaijiang.zhcw.com";
    QCOMPARE(firstHistoryPageUrl(root), root + "/zhcw/inc/ssq/ssq_wqhg.jsp");
    QCOMPARE(historyPageUrl(root, 85), root + "/zhcw/inc/ssq/ssq_wqhg.jsp?pageNum=85");
    // The prefix ends in the question mark, so it matches the numbered addresses but not the first
    // page's, which has no query.
    QCOMPARE(historyLinkPrefix(root), root + "/zhcw/inc/ssq/ssq_wqhg.jsp?");
    // the window's own addresses are the pages it tracks
    QCOMPARE(trackedHistoryPage(historyPageUrl(root, 2))->number, 2);
}

QTEST_GUILESS_MAIN(TestHistoryTable)
#include "tst_historytable.moc"
