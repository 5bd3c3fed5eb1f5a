// The duplicate removal without a box: the groups it keeps, the counts it reports, what it
// saves where, and that it leaves none of its files behind.
#include "forecast/dedup.h"
#include "testsupport.h"

#include "platform/appidentity.h"
#include "platform/savetext.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString refused = QStringLiteral("号码格式不对！请重新预测或者修正！");

QString counts(int before, int after)
{
    return QStringLiteral("过滤重复前：%1 行记录；过滤重复后：%2 行记录。").arg(before).arg(after);
}

QStringList temporaryFiles()
{
    return QDir(App::programFolder())
        .entryList({ QStringLiteral("s123456.txt"), QStringLiteral("s1234567.txt"), QStringLiteral("Schema.ini") },
            QDir::Files);
}

// A save of the text as a UTF-8 file, as a fresh box saves it; it remembers where it wrote
// and what the file held.
PlainTextSave saveOf(const QString &text, QString *savedPath = nullptr, QByteArray *saved = nullptr)
{
    return [text, savedPath, saved](const QString &path, QString *error) {
        const bool ok = saveText(path, text.toUtf8(), error);
        if (savedPath)
            *savedPath = path;
        if (saved)
            *saved = readBytes(path);
        return ok;
    };
}

// The run as the group-list boxes start it: the box's text as the table, the template as the
// schema.
DedupOutcome removeFrom(const QString &text)
{
    return removeDuplicateGroups(text, saveOf(text), saveOf(SchemaIniTemplate()));
}

// The run with KESTRAVA_HOME pointing at another folder.
DedupOutcome removeIn(const QString &home, const QString &text)
{
    const QByteArray old = qgetenv("KESTRAVA_HOME");
    qputenv("KESTRAVA_HOME", QFile::encodeName(home));
    const DedupOutcome outcome = removeFrom(text);
    qputenv("KESTRAVA_HOME", old);
    return outcome;
}
} // namespace

class TestDedup : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetTestHome(); }

    void meanLineLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("mean");
        QTest::newRow("empty") << QString() << 0.0f;
        QTest::newRow("blanks only") << QStringLiteral("   \r\n \r\n") << 0.0f;
        QTest::newRow("blank lines do not count") << QStringLiteral("ab\r\n\r\n  abcd  \r\n") << 3.0f;
        QTest::newRow("groups") << QStringLiteral("01 02 03 04 05 06\r\n01 02 03 04 05 07") << 17.0f;
        QTest::newRow("with blue") << QStringLiteral("01 02 03 04 05 06  09\r\n") << 21.0f;
        QTest::newRow("mixed") << QStringLiteral("01 02 03 04 05 06\r\n01 02 03 04 05 06  09") << 19.0f;
        // Only CR LF separates lines; tabs are not blanks.
        QTest::newRow("LF is part of a line") << QStringLiteral("ab\ncd\r\nx") << 3.0f;
        QTest::newRow("tab counts") << QStringLiteral("\tab") << 3.0f;
        QTest::newRow("fraction") << QStringLiteral("a\r\nab") << 1.5f;
    }
    void meanLineLength()
    {
        QFETCH(QString, text);
        QFETCH(float, mean);
        QCOMPARE(平均行长度(text), mean);
    }

    void removesDuplicates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");

        const QString a = QStringLiteral("01 02 03 04 05 06");
        const QString b = QStringLiteral("02 03 04 05 06 07");
        const QString c = QStringLiteral("03 04 05 06 07 08");
        const QString crlf = QStringLiteral("\r\n");
        QTest::newRow("five groups, two repeated")
            << a + crlf + b + crlf + a + crlf + c + crlf + b + crlf << a + crlf + b + crlf + c << counts(5, 3);
        QTest::newRow("first appearance order kept")
            << c + crlf + a + crlf + c + crlf + b << c + crlf + a + crlf + b << counts(4, 3);
        QTest::newRow("no final line break") << a + crlf + a << a << counts(2, 1);
        QTest::newRow("blank line counts before, not after")
            << a + crlf + crlf + b + crlf << a + crlf + b << counts(3, 2);
        QTest::newRow("two final line breaks count one empty line")
            << a + crlf + b + crlf + crlf << a + crlf + b << counts(3, 2);
        QTest::newRow("groups with the blue differing in the blue")
            << a + QStringLiteral("  09") + crlf + a + QStringLiteral("  10") + crlf + a + QStringLiteral("  09")
            << a + QStringLiteral("  09") + crlf + a + QStringLiteral("  10") << counts(3, 2);
        // Lengths 16 and 18 average 17: each line is compared on its first 17 characters.
        QTest::newRow("other lengths averaging 17")
            << QStringLiteral("01 02 03 04 05 0") + crlf + a + QStringLiteral("X") + crlf + a
            << QStringLiteral("01 02 03 04 05 0") + crlf + a << counts(3, 2);
        QTest::newRow("no repeats") << a + crlf + b << a + crlf + b << counts(2, 2);
    }
    void removesDuplicates()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(QString, message);
        const DedupOutcome outcome = removeFrom(text);
        QCOMPARE(outcome.kind, DedupOutcome::Kind::Done);
        QCOMPARE(outcome.text, result);
        QCOMPARE(outcome.message(), message);
        QCOMPARE(temporaryFiles(), QStringList());
    }

    void refusesOtherFormats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank lines only") << QStringLiteral("  \r\n\r\n");
        QTest::newRow("17 and 21 mixed") << QStringLiteral("01 02 03 04 05 06\r\n01 02 03 04 05 06  09\r\n");
        QTest::newRow("short lines") << QStringLiteral("01 02 03\r\n");
    }
    void refusesOtherFormats()
    {
        QFETCH(QString, text);
        const DedupOutcome outcome = removeFrom(text);
        QCOMPARE(outcome.kind, DedupOutcome::Kind::Refused);
        QCOMPARE(outcome.text, QString());
        QCOMPARE(outcome.message(), refused);
        QCOMPARE(temporaryFiles(), QStringList());
    }

    // Files of the same names left in the program folder are replaced, then removed; a stale
    // Schema.ini without the sections would otherwise break the query.
    void replacesAndDeletesExistingFiles()
    {
        writeBytes(homeFile(QStringLiteral("Schema.ini")), "[other.txt]\r\nFormat=TabDelimited\r\n");
        writeBytes(homeFile(QStringLiteral("s123456.txt")), "99 99 99 99 99 99\r\n");
        writeBytes(homeFile(QStringLiteral("s1234567.txt")), "old");
        const DedupOutcome outcome = removeFrom(QStringLiteral("01 02 03 04 05 06\r\n01 02 03 04 05 06\r\n"));
        QCOMPARE(outcome.text, QStringLiteral("01 02 03 04 05 06"));
        QCOMPARE(outcome.message(), counts(2, 1));
        QCOMPARE(temporaryFiles(), QStringList { QStringLiteral("s1234567.txt") });
    }

    void unwritableProgramFolderFails()
    {
        // A folder below a regular file cannot be made or written, not even by root.
        QTemporaryDir parent;
        const QString blocker = parent.filePath(QStringLiteral("file"));
        writeBytes(blocker, "x");
        const DedupOutcome outcome
            = removeIn(blocker + QStringLiteral("/home"), QStringLiteral("01 02 03 04 05 06\r\n01 02 03 04 05 06\r\n"));
        QCOMPARE(outcome.kind, DedupOutcome::Kind::Failed);
        QVERIFY(!outcome.error.isEmpty());
        QCOMPARE(outcome.message(), outcome.error);
        QVERIFY(outcome.message() != refused);
    }

    // A folder name is a value of the connection text, never a further piece of it, and
    // keeps its blanks and tabs.
    void programFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("semicolon") << QStringLiteral("a;Provider=none;b");
        QTest::newRow("tab at the end") << QStringLiteral("a\t");
        QTest::newRow("tab and blank in front") << QStringLiteral("\t a");
        QTest::newRow("both quotes") << QStringLiteral("it's \"here\"");
    }
    void programFolderNames()
    {
        QFETCH(QString, name);
        QTemporaryDir parent;
        const QString folder = parent.filePath(name);
        QVERIFY(QDir().mkpath(folder));
        const DedupOutcome outcome = removeIn(folder, QStringLiteral("01 02 03 04 05 06  09\r\n01 02 03 04 05 06  09"));
        QCOMPARE(outcome.message(), counts(2, 1));
        QCOMPARE(outcome.text, QStringLiteral("01 02 03 04 05 06  09"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    // What is saved where: the box's whole text as the table and the template as Schema.ini,
    // both in the program folder.
    void savesTheTextAndTheTemplate()
    {
        const QString text = QStringLiteral("01 02 03 04 05 06  09\r\n\r\n01 02 03 04 05 06  09\r\n\r\n");
        QString tablePath;
        QString schemaPath;
        QByteArray table;
        QByteArray schema;
        const DedupOutcome outcome = removeDuplicateGroups(
            text, saveOf(text, &tablePath, &table), saveOf(SchemaIniTemplate(), &schemaPath, &schema));
        QCOMPARE(outcome.kind, DedupOutcome::Kind::Done);
        QCOMPARE(outcome.text, QStringLiteral("01 02 03 04 05 06  09"));
        QCOMPARE(outcome.linesBefore, 4);
        QCOMPARE(tablePath, homeFile(QStringLiteral("s1234567.txt")));
        QCOMPARE(schemaPath, homeFile(QStringLiteral("Schema.ini")));
        QCOMPARE(table, text.toUtf8());
        QCOMPARE(schema, SchemaIniTemplate().toUtf8());
    }

    // Every section of the template, in its order, each followed by an empty line; the two the
    // run reads exactly.
    void templateSections()
    {
        const QString t = SchemaIniTemplate();
        qsizetype at = -1;
        for (const char *section : { "[customers.txt]", "[orders.txt]", "[invoices.txt]", "[d123456.txt]",
                 "[s123456.txt]", "[d1234567.txt]", "[s1234567.txt]" }) {
            const qsizetype next = t.indexOf(QLatin1String(section));
            QVERIFY2(next > at, section);
            at = next;
        }
        QVERIFY(t.contains(QStringLiteral("[s123456.txt]\r\nFormat=FixedLength\r\nColNameHeader=False\r\n"
                                          "MaxScanRows=0\r\nCol1=FN1 Char Width 17\r\nCharacterSet=ANSI\r\n\r\n")));
        QVERIFY(t.endsWith(QStringLiteral("[s1234567.txt]\r\nFormat=FixedLength\r\nColNameHeader=False\r\n"
                                          "MaxScanRows=0\r\nCol1=FN1 Char Width 21\r\nCharacterSet=ANSI\r\n\r\n")));
    }

    void driverFailureIsReportedAndCleanedUp()
    {
        // A schema without the table's section: the driver cannot read the table.
        const DedupOutcome outcome = removeDuplicateGroups(QStringLiteral("01 02 03 04 05 06\r\n"),
            saveOf(QStringLiteral("x")), saveOf(QStringLiteral("[orders.txt]\r\n")));
        QCOMPARE(outcome.kind, DedupOutcome::Kind::Failed);
        QVERIFY(outcome.error.contains(QStringLiteral("s123456.txt")));
        QCOMPARE(outcome.message(), outcome.error);
        QCOMPARE(temporaryFiles(), QStringList());
    }

    void largeListKeepsFirstAppearance()
    {
        // Enough lines that the driver's work tables grow past a page or two.
        QStringList lines;
        QStringList expected;
        for (int i = 0; i < 3000; ++i) {
            const int n = (i * 7919) % 1000;
            const QString group
                = QStringLiteral("%1 %2 03 04 05 06").arg(n / 100 + 10).arg(n % 100, 2, 10, QLatin1Char('0'));
            lines.append(group);
            if (!expected.contains(group))
                expected.append(group);
        }
        const DedupOutcome outcome = removeFrom(lines.join(QStringLiteral("\r\n")));
        QCOMPARE(outcome.text, expected.join(QStringLiteral("\r\n")));
        QCOMPARE(outcome.message(), counts(3000, int(expected.size())));
    }
};

QTEST_GUILESS_MAIN(TestDedup)
#include "tst_dedup.moc"
