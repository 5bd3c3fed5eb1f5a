/*
 * Runs SQL against fixed-width text files in a temporary folder and checks the rows, the refusals
 * and how long a reading stays valid. The tests put Schema.ini and t.txt into one folder that they
 * share, open a TextDbConnection on it, then a TextDbQuery on that connection. init() empties the
 * folder before each data row, so a file that a row leaves out is really absent. Cases that only
 * compare rows go through run(), which flattens a result to one string; those about refusals,
 * closing or snapshots mostly drive the two objects directly.
 */
#include "platform/textdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The extended properties stand in quotes because they hold semicolons of their own. The folder
// goes in unquoted, so this suits only a path without a semicolon.
QString connectionText(const QString &folder)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder
        + QStringLiteral(";Extended Properties=\"text;HDR=No;FMT=FixedLength\"");
}

// One text column of five characters: a line "abcdefgh" gives FN1 = "abcde". The expected rows of
// the tests that use this schema depend on that width.
const char groupSchema[] = "[t.txt]\r\nFormat=FixedLength\r\nColNameHeader=False\r\nMaxScanRows=0\r\n"
                           "Col1=FN1 Char Width 5\r\nCharacterSet=ANSI\r\n\r\n";
} // namespace

class TestTextDb : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    // A failed QVERIFY returns from this helper alone, so the calling test is marked as failed but
    // runs on. The file closes when the function ends, which puts the bytes on disk before a query
    // reads them, and Truncate lets a second call replace the contents.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(QDir(m_folder.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The rows of a query, values joined by "," and rows by "|"; NULL reads "-".
    QString run(const QString &query, QString *error)
    {
        // An empty string comes back both for a refusal and for a result without rows, so a caller
        // has to look at error as well to tell them apart.
        TextDbConnection connection;
        if (!connection.open(connectionText(m_folder.path()), error))
            return QString();
        TextDbQuery q;
        if (!q.open(query, connection, error))
            return QString();
        QStringList rows;
        // A false next() ends the loop whatever the cause. The error text is therefore taken after
        // it, so that a failure part way through the rows also reaches the caller.
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.columnCount(); ++i)
                values.append(q.isNull(i) ? QStringLiteral("-") : q.value(i));
            rows.append(values.join(u','));
        }
        *error = q.errorString();
        return rows.join(u'|');
    }

private slots:
    void init()
    {
        // This removes the folder itself along with its contents, so it has to be made again
        // before a test can write. The path stays the same, which is why the _data functions, run
        // before init(), may already build texts from it.
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
    }

    // Each text has one thing wrong, so a row that opens points to the check that let it through.
    void refusesConnection_data()
    {
        QTest::addColumn<QString>("text");
        const QString folder = m_folder.path();
        QTest::newRow("other provider")
            << QStringLiteral("Provider=SQLOLEDB;Data Source=%1;Extended Properties=text").arg(folder);
        QTest::newRow("no provider") << QStringLiteral("Data Source=%1;Extended Properties=text").arg(folder);
        QTest::newRow("not text files") << QStringLiteral(
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Extended Properties=\"Excel 8.0\"")
                                               .arg(folder);
        // The text is well formed here and only the folder is absent, so open() has to look at the
        // disk as well as parse.
        QTest::newRow("missing folder") << connectionText(folder + QStringLiteral("/missing"));
        QTest::newRow("unclosed quote")
            << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Extended Properties=\"text").arg(folder);
        QTest::newRow("bad HDR") << QStringLiteral(
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Extended Properties=\"text;HDR=maybe\"")
                                        .arg(folder);
    }
    // A refusal has to show in three ways that agree: a false result, some error text and a
    // connection that does not count as open.
    void refusesConnection()
    {
        QFETCH(QString, text);
        TextDbConnection connection;
        QString error;
        QVERIFY(!connection.open(text, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!connection.isOpen());
    }

    // Without the quotes the value would end at "/a" and leave "b" as an item of its own. The text
    // is built here because connectionText() does not quote the folder.
    void opensFolderWithSemicolonWhenQuoted()
    {
        const QString folder = m_folder.path() + QStringLiteral("/a;b");
        QVERIFY(QDir().mkpath(folder));
        TextDbConnection connection;
        QString error;
        QVERIFY2(connection.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"%1\";"
                                                "Extended Properties=\"text;HDR=No;FMT=FixedLength\"")
                                     .arg(folder),
                     &error),
            qPrintable(error));
    }

    // Each row gives the two files to write, the SQL to run and the result in the form run()
    // builds, so "a,y|a,x" means two records of two values.
    void query_data()
    {
        QTest::addColumn<QByteArray>("schema");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("rows");

        const QByteArray schema(groupSchema);
        const QString distinct = QStringLiteral("Select distinct(FN1) AS TT FROM t.txt");
        // SQL promises no order for DISTINCT, but this order is part of what is tested: of five
        // records the second bbbbb and the second aaaaa drop out and the rest keep their places.
        QTest::newRow("distinct, first appearance order")
            << schema << QByteArray("bbbbb\r\naaaaa\r\nbbbbb\r\nccccc\r\naaaaa\r\n") << distinct << "bbbbb|aaaaa|ccccc";
        // The break ends the record before it and does not start another, so the count is 1 and
        // not 2.
        QTest::newRow("final line break adds no record")
            << schema << QByteArray("aaaaa\r\n") << "SELECT count(*) FROM t.txt"
            << "1";
        QTest::newRow("last line without break") << schema << QByteArray("aaaaa\r\nbbbbb") << "SELECT FN1 FROM t.txt"
                                                 << "aaaaa|bbbbb";
        QTest::newRow("LF alone ends a line too") << schema << QByteArray("aaaaa\nbbbbb\n") << "SELECT FN1 FROM t.txt"
                                                  << "aaaaa|bbbbb";
        // The brackets make blanks visible. "abcdefgh" is cut to five characters, " ab  xyz" keeps
        // its leading and trailing blanks within the five, and the short "ab" is not padded.
        QTest::newRow("cut at the width, untrimmed")
            << schema << QByteArray("abcdefgh\r\n ab  xyz\r\nab\r\n") << "SELECT '[' || FN1 || ']' FROM t.txt"
            << "[abcde]|[ ab  ]|[ab]";
        // An empty line still counts as a record. Its NULL is a distinct value of its own and
        // keeps its place between the two others.
        QTest::newRow("blank line is NULL")
            << schema << QByteArray("aaaaa\r\n\r\nbbbbb\r\n") << distinct << "aaaaa|-|bbbbb";
        // The line has six characters and loses the last. Counted in UTF-8 bytes, three for each
        // of these characters, a width of five would end inside the second one.
        QTest::newRow("width counts characters")
            << schema << QByteArray("红色球号码组\r\n") << "SELECT FN1, length(FN1) FROM t.txt"
            << "红色球号码,5";
        // The five characters fill the width exactly. If the line were pasted into a statement,
        // its quote would end the literal and the rest would be read as SQL.
        QTest::newRow("a line is data, never SQL") << schema << QByteArray("a';--\r\n") << "SELECT FN1 FROM t.txt"
                                                   << "a';--";
        // The connection text says HDR=No, so the skipped line shows that ColNameHeader in the
        // section wins. The column is still called FN1, not "title".
        QTest::newRow("header line skipped")
            << QByteArray("[t.txt]\r\nFormat=FixedLength\r\nColNameHeader=True\r\nCol1=FN1 Char Width 5\r\n")
            << QByteArray("title\r\naaaaa\r\n") << "SELECT FN1 FROM t.txt"
            << "aaaaa";
        // Widths 3, 4 and 5 split "abc  12 1.5" into "abc", "  12" and " 1.5", which gives 13 and
        // 3.0. The line "qq" ends before the second column, so both numbers are NULL and stay NULL
        // through the arithmetic.
        QTest::newRow("columns side by side, typed")
            << QByteArray(
                   "[t.txt]\r\nFormat=FixedLength\r\nCol1=Name Char Width 3\r\nCol2=\"Count of it\" Integer Width 4\r\n"
                   "Col3=Price Double Width 5\r\n")
            << QByteArray("abc  12 1.5\r\nxyz   3 2.25\r\nqq\r\n")
            << "SELECT Name, \"Count of it\" + 1, Price * 2 FROM t.txt ORDER BY Name DESC"
            << "xyz,4,4.5|qq,-,-|abc,13,3.0";
        QTest::newRow("section names ignore letter case")
            << QByteArray("[T.TXT]\r\nformat=fixedlength\r\ncol1=FN1 char width 2\r\n") << QByteArray("abc\r\n")
            << "SELECT FN1 FROM t.txt"
            << "ab";
        // "bbbbb" is greater than 'b' because it goes on after the same first letter; "aaaaa" is
        // not.
        QTest::newRow("quoted table name")
            << schema << QByteArray("aaaaa\r\nbbbbb\r\n") << "SELECT FN1 FROM [t.txt] WHERE FN1 > 'b'"
            << "bbbbb";
        // A DISTINCT scan may leave out repeated records; these must still see every record.
        const QByteArray pairs("[t.txt]\r\nFormat=FixedLength\r\nCol1=A Char Width 1\r\nCol2=B Char Width 1\r\n"
                               "Col3=N Integer Width 2\r\n");
        // The widths 1, 1 and 2 give (a, y, 1), (a, x, 1), (b, y, 1) and the first record again.
        // The third column is written both as " 1" and as "01".
        const QByteArray pairRows("ay 1\r\nax01\r\nby 1\r\nay 1\r\n");
        // The only record with B = 'x' is the second one with A = 'a'. Dropping it early as a
        // repeat of A would leave the result empty.
        QTest::newRow("distinct with a condition on another column")
            << pairs << pairRows << "SELECT DISTINCT A FROM t.txt WHERE B = 'x'"
            << "a";
        // Only the fourth record repeats a whole pair; the second repeats A but not B and has to
        // stay.
        QTest::newRow("distinct over two columns") << pairs << pairRows << "SELECT DISTINCT A, B FROM t.txt"
                                                   << "a,y|a,x|b,y";
        // Lines count from 1, so records two to four pass and give a, b, a. If repeats of A were
        // dropped before the condition, only b would be left.
        QTest::newRow("distinct with a condition on the line")
            << pairs << pairRows << "SELECT DISTINCT A FROM t.txt WHERE \"#line\" > 1"
            << "a|b";
        // As text " 1" and "01" differ; as integers they are one value.
        QTest::newRow("distinct numbers compare as numbers") << pairs << pairRows << "SELECT DISTINCT N FROM t.txt"
                                                             << "1";
        QTest::newRow("count of distinct values") << pairs << pairRows << "SELECT count(DISTINCT A) FROM t.txt"
                                                  << "2";
        // The two aaaaa records match each other on both sides of the join, 2 x 2 = 4, while bbbbb
        // matches itself once.
        QTest::newRow("group by and a join of the table with itself")
            << schema << QByteArray("aaaaa\r\nbbbbb\r\naaaaa\r\n")
            << "SELECT a.FN1, count(*) FROM t.txt a JOIN t.txt b ON a.FN1 = b.FN1 GROUP BY a.FN1"
            << "aaaaa,4|bbbbb,1";
    }
    void query()
    {
        QFETCH(QByteArray, schema);
        QFETCH(QByteArray, table);
        QFETCH(QString, query);
        QFETCH(QString, rows);
        write(QStringLiteral("Schema.ini"), schema);
        write(QStringLiteral("t.txt"), table);
        QString error;
        QCOMPARE(run(query, &error), rows);
        QCOMPARE(error, QString());
    }

    // An empty schema means that no Schema.ini is written at all, and writeTable says whether
    // t.txt exists. Apart from what a row's name tells, the setup is one that would work.
    void queryFails_data()
    {
        QTest::addColumn<QByteArray>("schema");
        QTest::addColumn<bool>("writeTable");
        QTest::addColumn<QString>("query");

        const QByteArray schema(groupSchema);
        const QString select = QStringLiteral("SELECT FN1 FROM t.txt");
        QTest::newRow("no table file") << schema << false << select;
        QTest::newRow("no Schema.ini") << QByteArray() << true << select;
        QTest::newRow("no section for the file")
            << QByteArray("[other.txt]\r\nFormat=FixedLength\r\nCol1=FN1 Char Width 5\r\n") << true << select;
        QTest::newRow("delimited format")
            << QByteArray("[t.txt]\r\nFormat=Delimited(;)\r\nColNameHeader=True\r\n") << true << select;
        QTest::newRow("column without width")
            << QByteArray("[t.txt]\r\nFormat=FixedLength\r\nCol1=FN1 Char\r\n") << true << select;
        QTest::newRow("unknown column type")
            << QByteArray("[t.txt]\r\nFormat=FixedLength\r\nCol1=FN1 Blob Width 3\r\n") << true << select;
        QTest::newRow("no columns") << QByteArray("[t.txt]\r\nFormat=FixedLength\r\n") << true << select;
        QTest::newRow("syntax error") << schema << true << "Select distinct(FN1 AS TT FROM t.txt";
        QTest::newRow("unknown column") << schema << true << "SELECT FN9 FROM t.txt";
        QTest::newRow("a change") << schema << true << "DELETE FROM t.txt";
        QTest::newRow("attach a database") << schema << true << "ATTACH DATABASE ':memory:' AS other";
        QTest::newRow("detach a database") << schema << true << "DETACH DATABASE t";
        QTest::newRow("no rowid, as a text file has none") << schema << true << "SELECT rowid FROM t.txt";
        // The first statement would run alone, so the refusal comes from the second one and not
        // from a missing table.
        QTest::newRow("two statements") << schema << true << "SELECT 1; SELECT 2";
        QTest::newRow("path outside the folder") << schema << true << "SELECT * FROM [../t.txt]";
        QTest::newRow("empty") << schema << true << "  ";
    }
    void queryFails()
    {
        QFETCH(QByteArray, schema);
        QFETCH(bool, writeTable);
        QFETCH(QString, query);
        if (!schema.isEmpty())
            write(QStringLiteral("Schema.ini"), schema);
        if (writeTable)
            write(QStringLiteral("t.txt"), "aaaaa\r\n");
        TextDbConnection connection;
        QString error;
        // The connection opens even when Schema.ini or the table is missing: both matter only once
        // a query names the table.
        QVERIFY2(connection.open(connectionText(m_folder.path()), &error), qPrintable(error));
        TextDbQuery q;
        QVERIFY(!q.open(query, connection, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!q.isOpen());
        // Stepping a query that never opened has to give false, so a loop over next() simply does
        // not run.
        QVERIFY(!q.next());
    }

    // ATTACH would open or create a database file anywhere, DETACH would drop a table already
    // read; the driver's own ATTACH of a table's schema still runs.
    void refusesAttachAndDetach_data()
    {
        QTest::addColumn<QString>("query");
        const QString file = QDir(m_folder.path()).filePath(QStringLiteral("other.db"));
        QTest::newRow("attach a file") << QStringLiteral("ATTACH DATABASE '%1' AS other").arg(file);
        QTest::newRow("attach in lower case, no DATABASE") << QStringLiteral("attach '%1' as other").arg(file);
        QTest::newRow("detach the table's schema") << QStringLiteral("DETACH DATABASE t");
        QTest::newRow("detach, no DATABASE") << QStringLiteral("detach t");
    }
    void refusesAttachAndDetach()
    {
        QFETCH(QString, query);
        write(QStringLiteral("Schema.ini"), groupSchema);
        write(QStringLiteral("t.txt"), "aaaaa\r\n");
        TextDbConnection connection;
        QVERIFY(connection.open(connectionText(m_folder.path())));
        TextDbQuery first;
        // Reading the table first gives DETACH something to drop. The exact message compared below
        // then tells a deliberate refusal from an error about an unknown name.
        QVERIFY(first.open(QStringLiteral("SELECT FN1 FROM t.txt"), connection));
        // With this query closed, no statement still reading the table can be what stops the
        // DETACH.
        first.close();

        TextDbQuery refused;
        QString error;
        QVERIFY(!refused.open(query, connection, &error));
        QCOMPARE(error, QStringLiteral("文本文件的表只能查询，不能附加或分离数据库。"));
        QVERIFY(!refused.isOpen());
        QVERIFY(!QFile::exists(QDir(m_folder.path()).filePath(QStringLiteral("other.db"))));

        // A refusal must leave the connection usable and the table in place, so the same SELECT
        // has to work again.
        TextDbQuery after;
        QVERIFY2(after.open(QStringLiteral("SELECT FN1 FROM t.txt"), connection, &error), qPrintable(error));
        QVERIFY(after.next());
        QCOMPARE(after.value(0), QStringLiteral("aaaaa"));
    }

    void tableThatIsNotAFile()
    {
        // A folder of the table's name cannot be read as a file, even by root.
        write(QStringLiteral("Schema.ini"), groupSchema);
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("t.txt")));
        QString error;
        QCOMPARE(run(QStringLiteral("SELECT FN1 FROM t.txt"), &error), QString());
        // The empty result alone could also be a table without rows; the message naming the file
        // shows that it was a failure.
        QVERIFY(error.contains(QStringLiteral("t.txt")));
    }

    void queryOutlivesClosedConnection()
    {
        write(QStringLiteral("Schema.ini"), groupSchema);
        write(QStringLiteral("t.txt"), "aaaaa\r\nbbbbb\r\n");
        TextDbConnection connection;
        QVERIFY(connection.open(connectionText(m_folder.path())));
        TextDbQuery q;
        QVERIFY(q.open(QStringLiteral("SELECT FN1 FROM t.txt"), connection));
        QVERIFY(q.next());
        // One row has been read and one is still to come, so the query has to keep alive what it
        // needs without the connection.
        connection.close();
        QVERIFY(q.next());
        // The lower-case name finds the column FN1, so the lookup ignores letter case.
        QCOMPARE(q.value(q.fieldIndex(QStringLiteral("fn1"))), QStringLiteral("bbbbb"));
        QVERIFY(!q.next());
        QCOMPARE(q.errorString(), QString());
    }

    void fileChangesAfterReadingAreNotSeen()
    {
        // The table is read once per connection: a second query sees the same snapshot.
        write(QStringLiteral("Schema.ini"), groupSchema);
        write(QStringLiteral("t.txt"), "aaaaa\r\n");
        TextDbConnection connection;
        QVERIFY(connection.open(connectionText(m_folder.path())));
        TextDbQuery first;
        QVERIFY(first.open(QStringLiteral("SELECT count(*) FROM t.txt"), connection));
        // The file now holds two records. The first query is still open, but opening it was enough
        // to fix the contents, so the second one counts 1.
        write(QStringLiteral("t.txt"), "aaaaa\r\nbbbbb\r\n");
        TextDbQuery second;
        QVERIFY(second.open(QStringLiteral("SELECT count(*) FROM t.txt"), connection));
        QVERIFY(second.next());
        QCOMPARE(second.value(0), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestTextDb)
#include "tst_textdb.moc"
