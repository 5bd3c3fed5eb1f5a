// Reading registry values as text and finding the system-information program.
#include "platform/appidentity.h"
#include "platform/registry.h"
#include "system/sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Checks that registry values come back as text and that the registered system-information program
// is found and started. The paths are settled once, and both folders are deleted before every data
// row, so each row begins with no stored values and no scripts. A row then fills a new
// RegistryStore through store, calls the function under test and compares the result with its
// expected columns. Whether a program really ran is judged by the marker file its script leaves,
// not by the returned bool alone.
class TestSysInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();

private:
    QString m_hives;
    QString m_scripts;
};

namespace {
const QString msinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString locationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// Writes one value under HKEY_LOCAL_MACHINE, creating the key first. A failing QCOMPARE normally
// returns from this helper only, so the test is marked as failed while its caller carries on.
void store(RegistryStore &reg, const QString &key, const QString &name, quint32 type, const QByteArray &data)
{
    Reg::Handle h = 0;
    QCOMPARE(reg.createKey(Reg::HKEY_LOCAL_MACHINE, key, &h), Reg::ERROR_SUCCESS);
    QCOMPARE(reg.setValue(h, name, type, data), Reg::ERROR_SUCCESS);
    reg.closeKey(h);
}

// The terminating NUL is part of the stored data, so sz("x") is two bytes long.
QByteArray sz(const QString &text)
{
    return text.toUtf8() + '\0';
}

// A program of the test's own: it leaves "<itself>.ran" beside it when it runs.
void writeScript(const QString &path)
{
    // QFile does not create missing folders, and init has just removed the scripts folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch \"$0.ran\"\n");
    f.close();
    // The file is closed before it can be started because Linux refuses to execute a file that is
    // still open for writing.
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}
} // namespace

void TestSysInfo::initTestCase()
{
    // Nothing here may reach the real machine-wide hives.
    QVERIFY(!qEnvironmentVariableIsEmpty("KESTRAVA_HOME"));
    qputenv("KESTRAVA_REGISTRY_MACHINE", App::programFile(QStringLiteral("machine")).toLocal8Bit());
    m_hives = App::programFile(QStringLiteral("hives"));
    m_scripts = App::programFile(QStringLiteral("scripts"));
}

void TestSysInfo::init()
{
    // Markers must go as well as values: "PATH registered" leaves scripts/msinfo.ran, which would
    // make "nothing registered" fail, since that row expects the same marker to be absent.
    QDir(m_hives).removeRecursively();
    QDir(m_scripts).removeRecursively();
}

void TestSysInfo::getKeyValue_data()
{
    QTest::addColumn<quint32>("type"); // REG_NONE: no value stored
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");

    const QString present = QStringLiteral("SOFTWARE\\Present");
    QTest::newRow("missing key") << Reg::REG_SZ << sz("x") << "SOFTWARE\\Absent" << false << "";
    QTest::newRow("missing value") << Reg::REG_NONE << QByteArray() << present << false << "";
    QTest::newRow("REG_SZ") << Reg::REG_SZ << sz("/opt/系统信息/msinfo") << present << true << "/opt/系统信息/msinfo";
    // The explicit length 8 keeps the bytes after the first NUL; without it QByteArray would stop
    // at "abc" and the row would test nothing new.
    QTest::newRow("REG_SZ cut at NUL") << Reg::REG_SZ << QByteArray("abc\0def\0", 8) << present << true << "abc";
    QTest::newRow("REG_SZ without NUL") << Reg::REG_SZ << QByteArray("abc") << present << true << "abc";
    // The bytes are little-endian: 0x11 + 0x27 * 256 = 17 + 9984 = 10001.
    QTest::newRow("REG_DWORD") << Reg::REG_DWORD << QByteArray("\x11\x27\x00\x00", 4) << present << true << "10001";
    // bytes of zero inside the number are part of it, not its end
    QTest::newRow("REG_DWORD 256") << Reg::REG_DWORD << QByteArray("\x00\x01\x00\x00", 4) << present << true << "256";
    // The number is unsigned, so all bits set must not read as -1.
    QTest::newRow("REG_DWORD all bits") << Reg::REG_DWORD << QByteArray("\xff\xff\xff\xff", 4) << present << true
                                        << "4294967295";
    // An unhandled type still counts as found, but the caller's string stays untouched, unlike a
    // failure, which empties it.
    QTest::newRow("other type keeps the text")
        << Reg::REG_BINARY << QByteArray("\x01\x02", 2) << present << true << "before";
    QTest::newRow("1024 bytes") << Reg::REG_SZ << QByteArray(1023, 'a') + '\0' << present << true
                                << QString(1023, QLatin1Char('a'));
    // The limit includes the NUL: 1023 letters plus NUL make 1024 bytes and pass, while 1024
    // letters plus NUL make 1025 and fail.
    QTest::newRow("longer than 1024 bytes") << Reg::REG_SZ << QByteArray(1024, 'a') + '\0' << present << false << "";
}

void TestSysInfo::getKeyValue()
{
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, text);

    RegistryStore reg(m_hives, m_hives);
    // This value makes the key exist in every row, so "missing value" fails on the value and not
    // on the key.
    store(reg, QStringLiteral("SOFTWARE\\Present"), QStringLiteral("other"), Reg::REG_SZ, sz("x"));
    if (type != Reg::REG_NONE)
        store(reg, QStringLiteral("SOFTWARE\\Present"), QStringLiteral("v"), type, data);

    // A preset text tells an emptied output apart from one that was never written.
    QString value = QStringLiteral("before");
    QCOMPARE(GetKeyValue(reg, static_cast<qint32>(Reg::HKEY_LOCAL_MACHINE), key, QStringLiteral("v"), value), found);
    QCOMPARE(value, text);
}

void TestSysInfo::startSysInfo_data()
{
    QTest::addColumn<QString>("pathValue"); // empty: not registered
    QTest::addColumn<QString>("folderValue"); // empty: not registered
    QTest::addColumn<QString>("script"); // the program the test provides, or none
    QTest::addColumn<bool>("started");

    QTest::newRow("PATH registered") << "scripts/msinfo"
                                     << ""
                                     << "scripts/msinfo" << true;
    // A working program waits in the registered folder, yet nothing starts: a PATH value that
    // names a missing file does not fall back to the folder value.
    QTest::newRow("PATH names a missing file") << "scripts/missing"
                                               << "scripts"
                                               << "scripts/MSINFO32.EXE" << false;
    // The folder value holds only a directory; MSINFO32.EXE is looked up inside it.
    QTest::newRow("folder value") << ""
                                  << "scripts"
                                  << "scripts/MSINFO32.EXE" << true;
    QTest::newRow("folder without the program") << ""
                                                << "scripts"
                                                << "" << false;
    // The script exists but no value points to it, so it must not be started.
    QTest::newRow("nothing registered") << ""
                                        << ""
                                        << "scripts/msinfo" << false;
}

void TestSysInfo::startSysInfo()
{
    QFETCH(QString, pathValue);
    QFETCH(QString, folderValue);
    QFETCH(QString, script);
    QFETCH(bool, started);

    const auto inHome = [](const QString &relative) { return App::programFile(relative); };
    RegistryStore reg(m_hives, m_hives);
    if (!pathValue.isEmpty())
        store(reg, msinfoKey, QStringLiteral("PATH"), Reg::REG_SZ, sz(inHome(pathValue)));
    if (!folderValue.isEmpty())
        store(reg, locationKey, QStringLiteral("MSINFO"), Reg::REG_SZ, sz(inHome(folderValue)));
    if (!script.isEmpty())
        writeScript(inHome(script));

    QCOMPARE(startSystemInformation(reg, realSysInfoActions()), started);
    // The script runs as a separate process and may finish after the call returns, so its marker
    // is polled for.
    if (started)
        QTRY_VERIFY(QFileInfo::exists(inHome(script) + QStringLiteral(".ran")));
    else if (!script.isEmpty())
        QVERIFY(!QFileInfo::exists(inHome(script) + QStringLiteral(".ran")));
}

QTEST_GUILESS_MAIN(TestSysInfo)
#include "tst_sysinfo.moc"
