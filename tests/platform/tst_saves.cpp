// The program's saves on a full disk: a write that does not fit leaves the old file byte for
// byte and answers failure.
#include "testsupport.h"

#include "common/drawlist.h"
#include "main/drawlistfile.h"
#include "platform/appidentity.h"
#include "platform/registry.h"
#include "platform/savetext.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {
// Runs one check over four kinds of save: a text file, a registry hive, the settings file and the
// draw list. Each row carries a pair of closures, one that writes the old file and one that
// replaces it with larger content. The test writes the old file, notes its bytes and its folder's
// entries, then runs the save in a child process under a file size limit just above the old size.
// The save must answer false and change nothing. The same save is then repeated without the limit
// and must succeed.
struct FullDiskSave
{
    std::function<QString()> writeOld; // writes the file as it was, answers its path
    std::function<bool()> save; // replaces it with content larger than the room left
};

// Builds a new store at each call, over the same user folder that init() removes, so the hive
// starts out absent in each row.
RegistryStore userRegistry()
{
    return RegistryStore(RegistryStore::userFolderFor(App::title()), RegistryStore::machineFolder());
}

// Answers the status of the step that failed: a key that cannot be created ends it before the
// value is set.
long setUserValue(const QString &name, const QByteArray &data)
{
    RegistryStore store = userRegistry();
    Reg::Handle key = 0;
    const long status = store.createKey(Reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Kestrava"), &key);
    return status == Reg::ERROR_SUCCESS ? store.setValue(key, name, Reg::REG_SZ, data) : status;
}

QStringList draws(int first, int count)
{
    QStringList texts;
    // Just the first number varies, running from 01 to 33 and round again: draws(0, 100) starts at
    // 01, draws(100, 200) at 02, as 100 % 33 + 1 = 2.
    for (int i = 0; i < count; ++i)
        texts.append(QStringLiteral("%1 09 17 25 27 32 06").arg((first + i) % 33 + 1, 2, 10, QLatin1Char('0')));
    return texts;
}

// Hidden entries are listed too, so a temporary file left behind by a failed save shows up
// whatever its name.
QStringList folderEntries(const QString &file)
{
    return QFileInfo(file).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

// Lets the struct travel through addColumn and QFETCH. The macro has to stand outside the
// namespace and before the first use.
Q_DECLARE_METATYPE(FullDiskSave)

class TestSaves : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetTestHome();
        QDir(RegistryStore::userFolderFor(App::title())).removeRecursively();
    }

    // Every row's new content fits Qt's 16 KiB write buffer, so the failed write shows only
    // when the file is closed.
    void fullDiskKeepsOldFile_data()
    {
        // Rows only store closures here. Qt calls this function once but init() before each row,
        // so files written at this point would not outlast the reset.
        QTest::addColumn<FullDiskSave>("save");

        const QString groups = homeFile(QStringLiteral("groups.txt"));
        QTest::newRow("text file") << FullDiskSave { [groups] {
                                                        // 19 bytes a line: the old file has 3800, the new
                                                        // one 7600, and the limit falls at 3864.
                                                        writeBytes(
                                                            groups, QByteArray("01 02 03 04 05 06\r\n").repeated(200));
                                                        return groups;
                                                    },
            [groups] { return saveText(groups, QByteArray("07 08 09 10 11 12\r\n").repeated(400)); } };
        QTest::newRow("registry hive") << FullDiskSave { [] {
                                                            setUserValue(
                                                                QStringLiteral("first"), QByteArray(1000, 'a'));
                                                            return userRegistry().hiveFile(Reg::HKEY_CURRENT_USER);
                                                        },
            [] { return setUserValue(QStringLiteral("second"), QByteArray(3000, 'b')) == Reg::ERROR_SUCCESS; } };
        QTest::newRow("settings file") << FullDiskSave {
            [] {
                writeStoredSetting(QStringLiteral("网址"), QStringLiteral("开奖网址"), QStringLiteral("http://a.test"));
                writeStoredSetting(QStringLiteral("设置M"), QStringLiteral("球1取值MIN"), QStringLiteral("1"));
                writeStoredSetting(QStringLiteral("ForecastBet"), QStringLiteral("组数"), QStringLiteral("5"));
                return settingsFilePath();
            },
            [] {
                return writeStoredSetting(
                    QStringLiteral("ForecastFilter"), QStringLiteral("过滤"), QStringLiteral("01 02 ").repeated(400));
            }
        };
        const QString list = homeFile(DrawListFile::fileName);
        QTest::newRow("list file at exit") << FullDiskSave { [list] {
                                                                DrawList rows;
                                                                fillDraws(rows, draws(0, 100));
                                                                writeBytes(list, DrawListFile::serialize(rows));
                                                                return list;
                                                            },
            [list] {
                DrawListFile::Session session(list);
                DrawList rows;
                session.load(rows);
                for (const QString &numbers : draws(100, 200)) {
                    // With 100 rows loaded the first new issue is 2008101; count() grows with each
                    // append, so the numbers run on without repeats.
                    const QString issue = QString::number(2008001 + rows.count());
                    rows.append(DrawList::keyFor(issue), issue, numbers);
                }
                return session.save(rows);
            } };
    }

    void fullDiskKeepsOldFile()
    {
        QFETCH(FullDiskSave, save);
        const QString path = save.writeOld();
        const QByteArray old = readBytes(path);
        // The closures ignore the results of their own set-up writes; an old file that was never
        // written is caught here.
        QVERIFY(!old.isEmpty());
        const QStringList entries = folderEntries(path);
        // 64 bytes of slack let a file of the old size be written, while the new content still
        // does not fit.
        const qint64 room = old.size() + 64;

        const std::optional<bool> saved = runWithFileSizeLimit(room, save.save);
        // An empty optional means the child never reported, which must not pass for a refused
        // save; it also has to be ruled out before *saved is read.
        QVERIFY2(saved.has_value(), "the save in the child gave no answer");
        QVERIFY2(!*saved, "a save that did not fit answered success");
        QVERIFY(readBytes(path) == old);
        QCOMPARE(folderEntries(path), entries);

        // With room to spare the same save goes through and outgrows the limit: the row tests one.
        QVERIFY(save.save());
        QVERIFY(QFileInfo(path).size() > room);
    }
};

QTEST_GUILESS_MAIN(TestSaves)
#include "tst_saves.moc"
