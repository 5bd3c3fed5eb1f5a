#include "common/drawlist.h"
#include "main/drawlistfile.h"
#include "testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <csignal>
#include <sys/resource.h>

namespace {
// Rows of a list as "issue|numbers" lines, top to bottom.
QStringList rowsOf(const DrawList &list)
{
    QStringList rows;
    for (int r = 0; r < list.count(); ++r)
        rows << list.issue(r) + QLatin1Char('|') + list.numberText(r);
    return rows;
}

// Runs the step with writes beyond this size failing part-way, as a full disk would. Unlike
// runWithFileSizeLimit it runs in this process, so a session's state after a failed save is
// what its next save starts from.
bool withFileSizeLimit(rlim_t bytes, const std::function<bool()> &step)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = step();
    setrlimit(RLIMIT_FSIZE, &saved);
    return ok;
}

// The folder's files beside the list file itself, by name.
QStringList besideList(const QTemporaryDir &dir)
{
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    names.removeAll(QStringLiteral("list.kvx"));
    return names;
}

// A run's list file, loaded from these bytes as at start-up.
struct LoadedFile
{
    explicit LoadedFile(const QByteArray &bytes)
    {
        writeBytes(path, bytes);
        session.load(list);
    }
    QTemporaryDir dir;
    QString path = dir.filePath("list.kvx");
    DrawListFile::Session session { path };
    DrawList list;
};

// A list file whose read fails.
void makeUnreadable(const QString &path)
{
    QVERIFY(QFile::link("/proc/self/mem", path));
}
} // namespace

class TestDrawListFile : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void saveAfterLoadKeepsAcceptedLines();
    void savedRowsReadBackTheSame_data();
    void savedRowsReadBackTheSame();
    void emptyListIsOneEmptyLine();
    void failedSaveLeavesOldFileWhole();
    void skippedLinesAreKeptBeforeTheSave_data();
    void skippedLinesAreKeptBeforeTheSave();
    void failedCopyStopsTheSave_data();
    void failedCopyStopsTheSave();
    void unreadableFileKeepsEarlierLists_data();
    void unreadableFileKeepsEarlierLists();
    void missingOrOddPathsLoadNothing();
    void encodingIsKept_data();
    void encodingIsKept();
};

void TestDrawListFile::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("one draw") << QByteArray("2007024*=*08 09 17 25 27 32 06 15*=*08\r\n")
                              << QStringList { "2007024|08 09 17 25 27 32 06 15" };
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList {};
    QTest::newRow("two fields rejected") << QByteArray("2007024*=*08 09 17 25 27 32 06\r\n") << QStringList {};
    QTest::newRow("third field empty accepted")
        << QByteArray("2007024*=*08 09 17 25 27 32 06*=*\r\n") << QStringList { "2007024|08 09 17 25 27 32 06" };
    QTest::newRow("blanks trimmed, inner kept") << QByteArray("  2007024 *=*  08  09 17 25 27 32 06 *=*x\r\n")
                                                << QStringList { "2007024|08  09 17 25 27 32 06" };
    QTest::newRow("blank issue skipped") << QByteArray("   *=*01 02*=*01\r\n") << QStringList {};
    QTest::newRow("fields after the second ignored") << QByteArray("1*=*01*=*01*=*junk\r\n") << QStringList { "1|01" };
    QTest::newRow("first issue wins") << QByteArray("5*=*01 02*=*01\r\n6*=*03*=*03\r\n5*=*09 09*=*09\r\n")
                                      << QStringList { "5|01 02", "6|03" };
    QTest::newRow("lone CR and lone LF end lines")
        << QByteArray("1*=*a*=*\r2*=*b*=*\n3*=*c*=*\r\n4*=*d*=*") << QStringList { "1|a", "2|b", "3|c", "4|d" };
    QTest::newRow("tab is not trimmed") << QByteArray("\t7*=*01*=*\r\n") << QStringList { "\t7|01" };
    QTest::newRow("UTF-8 text") << QByteArray("第1期*=*01*=*\r\n") << QStringList { "第1期|01" };
}

void TestDrawListFile::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.kvx");
    writeBytes(path, file);
    DrawList list;
    QCOMPARE(DrawListFile::load(path, list), DrawListFile::LoadResult::Loaded);
    QCOMPARE(rowsOf(list), rows);
    // The loader leaves the ball columns to the split.
    for (int r = 0; r < list.count(); ++r)
        QVERIFY(list.cell(r, DrawList::FirstBallColumn).isEmpty());
}

void TestDrawListFile::saveAfterLoadKeepsAcceptedLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.kvx");
    writeBytes(path, " 2*=* 02 04 06 08 10 12 14 *=*99\r\nbad line\r\n1*=*08 09 17 25 27 32 06 15*=*\n2*=*x*=*\r\n");
    DrawList list;
    DrawListFile::load(path, list);
    list.splitBallColumns();
    QVERIFY(DrawListFile::save(path, list));
    QCOMPARE(readBytes(path), QByteArray("2*=*02 04 06 08 10 12 14*=*02\r\n1*=*08 09 17 25 27 32 06 15*=*08\r\n"));
}

// What a run read from a damaged or old file, it writes so that the next run reads it alike.
void TestDrawListFile::savedRowsReadBackTheSame_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("fields ending in *= before blanks")
        << QByteArray("1 *= *=*01 *=  *=*\r\n") << QStringList { "1 *=|01 *=" };
    // C2 A1 is 隆 in GB18030 and ¡ in UTF-8; the line of FF makes the file GB18030.
    QTest::newRow("GB18030 text that is also UTF-8")
        << QByteArray("1*=*\xC2\xA1*=*\r\n\xFF\r\n") << QStringList { QStringLiteral("1|隆") };
    QTest::newRow("byte-order mark starting a later line") << QByteArray("\r\n\xEF\xBB\xBF"
                                                                         "1*=*01*=*\r\n")
                                                           << QStringList { QStringLiteral("\uFEFF1|01") };
}

void TestDrawListFile::savedRowsReadBackTheSame()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    LoadedFile loaded(file);
    QCOMPARE(rowsOf(loaded.list), rows);
    QVERIFY(loaded.session.save(loaded.list));
    DrawList again;
    QCOMPARE(DrawListFile::load(loaded.path, again), DrawListFile::LoadResult::Loaded);
    QCOMPARE(rowsOf(again), rows);
}

void TestDrawListFile::emptyListIsOneEmptyLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.kvx");
    writeBytes(path, "1*=*01*=*01\r\n");
    DrawList list;
    QVERIFY(DrawListFile::save(path, list));
    QCOMPARE(readBytes(path), QByteArray("\r\n"));
}

void TestDrawListFile::failedSaveLeavesOldFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.kvx");
    const QByteArray old("1*=*01 02 03 04 05 06 07*=*01\r\n");
    writeBytes(path, old);
    DrawList list;
    for (int i = 0; i < 1000; ++i)
        list.append(DrawList::keyFor(QString::number(i)), QString::number(i), QStringLiteral("01 02 03 04 05 06 07"));

    QCOMPARE(runWithFileSizeLimit(4096, [&] { return DrawListFile::save(path, list); }), false);
    QCOMPARE(readBytes(path), old);
}

void TestDrawListFile::skippedLinesAreKeptBeforeTheSave_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("kept"); // whether the save first keeps the file as read beside it
    // Lines the load passes over.
    QTest::newRow("malformed line") << QByteArray("1*=*01*=*01\r\nnot a draw\r\n") << true;
    QTest::newRow("repeated issue") << QByteArray("1*=*01*=*01\r\n1*=*02*=*02\r\n") << true;
    QTest::newRow("blank issue") << QByteArray("   *=*01*=*01\r\n") << true;
    QTest::newRow("other data, no line end") << QByteArray("PK\x03\x04\x00\x01\xfe", 7) << true;
    // Neither UTF-8 nor GB18030: the loaded row cannot be written back as it came.
    QTest::newRow("bytes that decode to no text") << QByteArray("1\xff*=*01*=*01\r\n") << true;
    // What the program writes itself, and line ends that carry nothing.
    QTest::newRow("one draw") << QByteArray("1*=*01*=*01\r\n") << false;
    QTest::newRow("empty list") << QByteArray("\r\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("blank lines, no last line end") << QByteArray("\r\n   \r\n1*=*01*=*01\n\r2*=*02*=*02") << false;
    QTest::newRow("GB18030") << QByteArray("1\xc6\xda*=*01*=*01\r\n") << false;
}

void TestDrawListFile::skippedLinesAreKeptBeforeTheSave()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, kept);
    LoadedFile loaded(file);
    DrawList &list = loaded.list;
    list.splitBallColumns();
    list.append("A9", "9", "09");
    QVERIFY(loaded.session.save(list));
    DrawList saved;
    DrawListFile::load(loaded.path, saved);
    QCOMPARE(rowsOf(saved), rowsOf(list));
    if (!kept) {
        QCOMPARE(besideList(loaded.dir), QStringList());
        QVERIFY(loaded.session.skippedCopyPath().isEmpty());
        return;
    }
    const QStringList beside = besideList(loaded.dir);
    QCOMPARE(beside.size(), 1);
    QVERIFY2(QRegularExpression("^list\\.kvx\\.skipped-\\d{8}-\\d{6}$").match(beside.first()).hasMatch(),
        qPrintable(beside.first()));
    const QString copy = loaded.dir.filePath(beside.first());
    QCOMPARE(loaded.session.skippedCopyPath(), copy);
    QCOMPARE(readBytes(copy), file);

    // One copy per start: a later save of the run, and the next start, make none.
    list.append("A8", "8", "08");
    QVERIFY(loaded.session.save(list));
    DrawListFile::Session next(loaded.path);
    DrawList again;
    next.load(again);
    QVERIFY(next.save(again));
    QCOMPARE(besideList(loaded.dir), beside);
    QCOMPARE(readBytes(copy), file);
}

void TestDrawListFile::failedCopyStopsTheSave_data()
{
    QTest::addColumn<int>("junk"); // bytes of a line the load passes over
    // Qt buffers up to 16 KiB, so a short copy fails only when the buffer is written out.
    QTest::newRow("copy within the write buffer") << 3000;
    QTest::newRow("copy beyond the write buffer") << 40000;
}

void TestDrawListFile::failedCopyStopsTheSave()
{
    QFETCH(int, junk);
    const QByteArray file = "1*=*01*=*01\r\n" + QByteArray(junk, 'x') + "\r\n";
    LoadedFile loaded(file);
    DrawListFile::Session &session = loaded.session;
    QCOMPARE(loaded.list.count(), 1);

    // The copy does not fit, the list would: without the copy the list file is not replaced.
    QVERIFY(!withFileSizeLimit(2048, [&] { return session.save(loaded.list); }));
    QCOMPARE(readBytes(loaded.path), file);
    QCOMPARE(besideList(loaded.dir), QStringList());
    // Once there is room again, the copy comes first.
    QVERIFY(session.save(loaded.list));
    QCOMPARE(readBytes(loaded.path), QByteArray("1*=*01*=*\r\n"));
    QCOMPARE(besideList(loaded.dir).size(), 1);
    QCOMPARE(readBytes(session.skippedCopyPath()), file);
}

void TestDrawListFile::unreadableFileKeepsEarlierLists_data()
{
    QTest::addColumn<QStringList>("before"); // files beside list.kvx at the start
    QTest::addColumn<QString>("meanwhile"); // a file that appears between load and save
    QTest::addColumn<QString>("written");
    QTest::newRow("an earlier run's list") << QStringList { "list.kvx.new" } << QString() << "list.kvx.new-2";
    QTest::newRow("two earlier lists") << QStringList { "list.kvx.new", "list.kvx.new-2" } << QString()
                                       << "list.kvx.new-3";
    QTest::newRow("a dangling link") << QStringList { "@list.kvx.new" } << QString() << "list.kvx.new-2";
    QTest::newRow("taken after the start") << QStringList {} << "list.kvx.new"
                                           << "list.kvx.new-2";
}

void TestDrawListFile::unreadableFileKeepsEarlierLists()
{
    QFETCH(QStringList, before);
    QFETCH(QString, meanwhile);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.kvx");
    makeUnreadable(path);
    QStringList names;
    for (const QString &name : before) {
        if (name.startsWith(QLatin1Char('@'))) {
            names << name.mid(1);
            QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath(name.mid(1))));
        } else {
            names << name;
            writeBytes(dir.filePath(name), name.toUtf8());
        }
    }

    DrawListFile::Session session(path);
    DrawList list;
    QCOMPARE(session.load(list), DrawListFile::LoadResult::Unreadable);
    // Said at start-up, so the name is chosen at load.
    QCOMPARE(session.savePath(), dir.filePath(meanwhile.isEmpty() ? written : QStringLiteral("list.kvx.new")));
    if (!meanwhile.isEmpty()) {
        writeBytes(dir.filePath(meanwhile), meanwhile.toUtf8());
        names << meanwhile;
    }
    fillDraws(list, { "01 02 03 04 05 06 07" });
    QVERIFY(session.save(list));
    QCOMPARE(session.savePath(), dir.filePath(written));
    QCOMPARE(readBytes(dir.filePath(written)), DrawListFile::serialize(list));
    for (const QString &name : names) {
        if (!QFileInfo(dir.filePath(name)).isSymLink())
            QCOMPARE(readBytes(dir.filePath(name)), name.toUtf8());
    }
    QVERIFY(QFileInfo(path).isSymLink());

    // A later save of the run replaces the run's own list, and only that.
    fillDraws(list, { "01 02 03 04 05 06 07", "08 09 10 11 12 13 14" });
    QVERIFY(session.save(list));
    QCOMPARE(readBytes(dir.filePath(written)), DrawListFile::serialize(list));
    QCOMPARE(besideList(dir).size(), names.size() + 1);
}

void TestDrawListFile::missingOrOddPathsLoadNothing()
{
    QTemporaryDir dir;
    DrawList list;
    QCOMPARE(DrawListFile::load(dir.filePath("none.kvx"), list), DrawListFile::LoadResult::Missing);
    QCOMPARE(DrawListFile::load(dir.path(), list), DrawListFile::LoadResult::Missing);
    writeBytes(dir.filePath(".hidden.kvx"), "1*=*01*=*\r\n");
    QCOMPARE(DrawListFile::load(dir.filePath(".hidden.kvx"), list), DrawListFile::LoadResult::Missing);
    // A file that is there but whose read fails.
    makeUnreadable(dir.filePath("list.kvx"));
    QCOMPARE(DrawListFile::load(dir.filePath("list.kvx"), list), DrawListFile::LoadResult::Unreadable);
    QCOMPARE(list.count(), 0);
}

void TestDrawListFile::encodingIsKept_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file at the start
    QTest::addColumn<QString>("added"); // an issue the run adds, or empty
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("firstIssue"); // as read
    const QByteArray gbLines("\xb5\xda"
                             "2007024"
                             "\xc6\xda*=*08 09 17 25 27 32 06 15*=*08\r\n"
                             "2007025\xba\xc5*=*01 05 12 20 28 33 09 00*=*01\r\n");
    const QByteArray utf8Lines = QStringLiteral("第2007024期*=*08 09 17 25 27 32 06 15*=*08\r\n"
                                                "2007025号*=*01 05 12 20 28 33 09 00*=*01\r\n")
                                     .toUtf8();
    const QByteArray addedLine = QStringLiteral("2007026期*=*02 04 06 08 10 12 14 00*=*02\r\n").toUtf8();
    const QByteArray addedLineGb("2007026\xc6\xda*=*02 04 06 08 10 12 14 00*=*02\r\n");

    // Files brought over from a Chinese Windows system are in its code page.
    QTest::newRow("GB18030 untouched") << gbLines << QString() << gbLines << "第2007024期";
    QTest::newRow("GB18030 stays GB18030") << gbLines << "2007026期" << gbLines + addedLineGb << "第2007024期";
    QTest::newRow("UTF-8 untouched") << utf8Lines << QString() << utf8Lines << "第2007024期";
    QTest::newRow("UTF-8 stays UTF-8") << utf8Lines << "2007026期" << utf8Lines + addedLine << "第2007024期";
    QTest::newRow("new file is UTF-8") << QByteArray() << "2007026期" << addedLine << "2007026期";
    QTest::newRow("ASCII file becomes UTF-8")
        << QByteArray("1*=*01*=*01\r\n") << "2007026期" << QByteArray("1*=*01*=*01\r\n") + addedLine << "1";
}

void TestDrawListFile::encodingIsKept()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, added);
    QFETCH(QByteArray, saved);
    QFETCH(QString, firstIssue);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.kvx");
    if (!file.isEmpty())
        writeBytes(path, file);

    DrawList list;
    DrawListFile::Session session(path);
    session.load(list);
    if (!added.isEmpty())
        list.append(DrawList::keyFor(added), added, QStringLiteral("02 04 06 08 10 12 14 00"));
    list.splitBallColumns();
    QCOMPARE(list.issue(0), firstIssue);
    QVERIFY(session.save(list));
    QCOMPARE(readBytes(path), saved);
}

QTEST_GUILESS_MAIN(TestDrawListFile)
#include "tst_drawlistfile.moc"
