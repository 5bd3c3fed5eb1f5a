/*
 * Checks the text that describes an operating system, mostly by tables of made-up inputs and exact
 * expected strings. The Windows rows build an OsVersionRecord with the small helpers below and
 * pass it to describeVersionRecord(), so they need no Windows system. Further tables cover the
 * text for a running Linux system, the parsing of os-release files and the address width. The last
 * two tests touch the real machine, its files and the static OsVersion fields, which they set
 * before each check that depends on them.
 */
#include "platform/osinfo.h"
#include "system/osversion.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

// Lets the record travel through a QTest data column, which holds its cells as QVariant; it has to
// stand at global scope, before the first addColumn.
Q_DECLARE_METATYPE(OsVersionRecord)

namespace {
// Packs four 16-bit parts into two 32-bit words, the more significant part in the upper half:
// 10.0.19041.3636 becomes 0x000A0000 and 0x4A610E34. The casts come before the shifts because a
// quint16 would be promoted to a signed int, which 40000 << 16 overflows.
VS_FIXEDFILEINFO fileVersion(quint16 major, quint16 minor, quint16 build, quint16 revision)
{
    return { quint32(major) << 16 | minor, quint32(build) << 16 | revision };
}

// A query answer of the NT family, marked by platform 2. The defaults describe a workstation
// without service pack or suite flags; the rows that expect a server name pass product type 2 or
// 3.
OSVERSIONINFOEX nt(quint32 major, quint32 minor, quint32 build, quint16 spMajor = 0, quint16 spMinor = 0,
    quint16 suite = 0, quint8 productType = 1)
{
    OSVERSIONINFOEX info;
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.dwBuildNumber = build;
    info.dwPlatformId = 2;
    info.wServicePackMajor = spMajor;
    info.wServicePackMinor = spMinor;
    info.wSuiteMask = suite;
    info.wProductType = productType;
    return info;
}

// A query answer of the Windows 95 family, marked by platform 1. The major number is fixed at 4,
// so the minor number picks the name: 0 for 95, 10 for 98, 90 for Millennium. The csd text tells
// the later releases of 95 and 98 apart.
OSVERSIONINFOEX win9x(quint32 minor, quint32 build, const QString &csd, quint16 spMajor = 0)
{
    OSVERSIONINFOEX info;
    info.dwMajorVersion = 4;
    info.dwMinorVersion = minor;
    info.dwBuildNumber = build;
    info.dwPlatformId = 1;
    info.szCSDVersion = csd;
    info.wServicePackMajor = spMajor;
    return info;
}

// Leaves the file version empty, so the description has to come from the query alone. A missing
// kind stands for a product info call that failed.
OsVersionRecord query(const OSVERSIONINFOEX &info, std::optional<quint32> kind = std::nullopt)
{
    return { std::nullopt, info, kind };
}

// Works on its own copy of the record, so it can wrap a temporary from query() inside a table row.
OsVersionRecord withFile(OsVersionRecord record, const VS_FIXEDFILEINFO &file)
{
    record.systemFileVersion = file;
    return record;
}
} // namespace

// QTest runs each test slot once per row of the slot with the same name plus _data. A new table
// therefore needs both slots, with column names equal to the names that QFETCH asks for.
class TestOsVersion : public QObject
{
    Q_OBJECT
private slots:
    void versionTables_data();
    void versionTables();
    void runningSystem_data();
    void runningSystem();
    void osRelease_data();
    void osRelease();
    void osReleaseFiles();
    void addressWidth_data();
    void addressWidth();
    void thisMachine();
    void fileRoutines();
};

// The bracket shows which source won: four numbers without the word Version come from the file,
// three numbers after "Version:" from the query. Expected texts are compared exactly, including
// doubled or leading spaces.
void TestOsVersion::versionTables_data()
{
    QTest::addColumn<OsVersionRecord>("record");
    QTest::addColumn<QString>("description");

    // the worked examples
    QTest::newRow("Windows 10 by its kernel32")
        << OsVersionRecord { fileVersion(10, 0, 19041, 3636), {}, {} } << "Windows 10.0.19041.3636";
    QTest::newRow("Windows 8.1 by its kernel32")
        << OsVersionRecord { fileVersion(6, 3, 9600, 20821), {}, {} } << "Windows 8.1 [6.3.9600.20821]";
    // A file version is present here, but 6.1 lies below 6.3, so the name, edition and service
    // pack come from the query.
    QTest::newRow("Windows 7 Ultimate SP1") << withFile(query(nt(6, 1, 7601, 1), 1), fileVersion(6, 1, 7601, 24545))
                                            << "Windows 7 Ultimate Edition Service Pack 1 [Version: 6.1.7601]";
    QTest::newRow("Server 2008 R2 Enterprise SP1")
        << query(nt(6, 1, 7601, 1, 0, 0x12, 3), 10)
        << "Windows Server 2008 R2 Server Enterprise Edition (full installation) Service Pack 1 [Version: 6.1.7601]";
    // Suite 0x100 is neither 0, which gives Professional, nor 0x200, which gives Home, so the name
    // stays bare.
    QTest::newRow("XP SP3, suite 0x100") << query(nt(5, 1, 2600, 3, 0, 0x100))
                                         << "Windows XP Service Pack 3 [Version: 5.1.2600]";

    // the file source decides from 6.3 on, whatever the query says
    QTest::newRow("6.4 file on a server")
        << withFile(query(nt(6, 4, 9841, 1, 0, 0, 3), 7), fileVersion(6, 4, 9841, 0)) << "Windows 8.1 [6.4.9841.0]";
    // The two sources disagree: the query still says 6.2 while the file says 10.0, and the file
    // wins.
    QTest::newRow("Windows 11 generation")
        << withFile(query(nt(6, 2, 9200)), fileVersion(10, 0, 22631, 4169)) << "Windows 10.0.22631.4169";
    // 40000 and 65535 need the full unsigned 16 bits; read as signed halves they would come out
    // negative.
    QTest::newRow("numbers above 32767") << OsVersionRecord { fileVersion(40000, 65535, 1, 2), {}, {} }
                                         << "Windows 40000.65535.1.2";
    QTest::newRow("6.2 file: the query decides") << withFile(query(nt(6, 2, 9200), 4), fileVersion(6, 2, 9200, 16384))
                                                 << "Windows 8 Enterprise Edition [Version: 6.2.9200]";
    QTest::newRow("5.1 file: the query decides") << withFile(query(nt(5, 1, 2600, 2)), fileVersion(5, 1, 2600, 5512))
                                                 << "Windows XP Professional Service Pack 2 [Version: 5.1.2600]";

    // the 6.x table and its editions
    QTest::newRow("Vista Home Premium SP2")
        << query(nt(6, 0, 6002, 2), 3) << "Windows Vista Home Premium Edition Service Pack 2 [Version: 6.0.6002]";
    // Product type 2 gets the server name just as 3 does; only the edition text depends on the
    // kind.
    QTest::newRow("domain controller is a server") << query(nt(6, 0, 6001, 1, 0, 0, 2), 8)
                                                   << "Windows Server 2008 Server Datacenter Edition (full "
                                                      "installation) Service Pack 1 [Version: 6.0.6001]";
    QTest::newRow("Server 2012") << query(nt(6, 2, 9200, 0, 0, 0, 3),
        0x0D) << "Windows Server 2012 Server Standard Edition (core installation) [Version: 6.2.9200]";
    QTest::newRow("product type 0 is a workstation")
        << query(nt(6, 1, 7600, 0, 0, 0, 0), 0x1C) << "Windows 7 Ultimate Edition (N) [Version: 6.1.7600]";
    // From 6.3 on the query rows show no server name: product type 3 still yields "Windows 8.1".
    QTest::newRow("6.3 by the query") << query(nt(6, 3, 9600, 0, 0, 0, 3), 0)
                                      << "Windows 8.1 An unknown product [Version: 6.3.9600]";
    QTest::newRow("6.4 by the query") << query(nt(6, 4, 9841), 0xABCDABCD)
                                      << "Windows 10 Not activated product [Version: 6.4.9841]";
    // An unknown 6.x number changes the system name only; the edition for kind 0x11 is still
    // appended.
    QTest::newRow("6.5 is unknown") << query(nt(6, 5, 1), 0x11) << "未知系统 Web Server Edition [Version: 6.5.1]";
    // The two spaces are intended: the edition is empty, but the space that separates it from the
    // name stays.
    QTest::newRow("2008 R2, kind not listed")
        << query(nt(6, 1, 7601, 1, 0, 0, 3), 11) << "Windows Server 2008 R2  Service Pack 1 [Version: 6.1.7601]";
    // A missing kind gives the same doubled space as a kind outside the list.
    QTest::newRow("2008 R2, product info failed")
        << query(nt(6, 1, 7600, 0, 0, 0, 3)) << "Windows Server 2008 R2  [Version: 6.1.7600]";

    // the suite masks of 5.x, compared whole
    QTest::newRow("2000 Advanced") << query(nt(5, 0, 2195, 4, 0, 2))
                                   << "Windows 2000 Advanced Service Pack 4 [Version: 5.0.2195]";
    QTest::newRow("2000 Data center") << query(nt(5, 0, 2195, 0, 0, 0x80))
                                      << "Windows 2000 Data center [Version: 5.0.2195]";
    // 0x82 is 0x80 and 2 together. A test of single bits would find Advanced or Data center; the
    // comparison of the whole mask finds neither.
    QTest::newRow("2000, further flags") << query(nt(5, 0, 2195, 0, 0, 0x82)) << "Windows 2000 [Version: 5.0.2195]";
    QTest::newRow("XP Home") << query(nt(5, 1, 2600, 0, 0, 0x200)) << "Windows XP Home [Version: 5.1.2600]";
    QTest::newRow("2003 Standard") << query(nt(5, 2, 3790, 0, 0, 0, 3))
                                   << "Windows Server 2003 Standard [Version: 5.2.3790]";
    QTest::newRow("2003 Enterprise") << query(nt(5, 2, 3790, 0, 0, 2, 3))
                                     << "Windows Server 2003 Enterprise [Version: 5.2.3790]";
    QTest::newRow("2003 Data center") << query(nt(5, 2, 3790, 0, 0, 0x80, 3))
                                      << "Windows Server 2003 Data center [Version: 5.2.3790]";
    // Only the exact mask 0x112 earns "R2 Enterprise". The next row drops the bit 0x10 and falls
    // back to the plain server name, although bit 2 is still set.
    QTest::newRow("2003 R2 Enterprise 0x112") << query(nt(5, 2, 3790, 2, 0, 0x112, 3))
                                              << "Windows Server 2003 R2 Enterprise Service Pack 2 [Version: 5.2.3790]";
    QTest::newRow("2003 0x102") << query(nt(5, 2, 3790, 2, 0, 0x102, 3))
                                << "Windows Server 2003 Service Pack 2 [Version: 5.2.3790]";
    QTest::newRow("2003 Web Edition") << query(nt(5, 2, 3790, 0, 0, 0x400, 3))
                                      << "Windows Server 2003 Web Edition [Version: 5.2.3790]";
    // With no name for 5.3 the text starts with the space in front of "Service Pack".
    QTest::newRow("5.3: empty name") << query(nt(5, 3, 100, 1)) << " Service Pack 1 [Version: 5.3.100]";

    // service packs
    QTest::newRow("service pack 2.1") << query(nt(5, 1, 2600, 2, 1))
                                      << "Windows XP Professional Service Pack 2.1 [Version: 5.1.2600]";
    // The major number decides whether a service pack is shown at all, so 0.1 vanishes while 2.1
    // above is printed in full.
    QTest::newRow("service pack 0.1 shows nothing")
        << query(nt(5, 1, 2600, 0, 1)) << "Windows XP Professional [Version: 5.1.2600]";
    QTest::newRow("NT 4.0 shows no service pack") << query(nt(4, 0, 1381, 6)) << "Windows NT 4.0 [Version: 4.0.1381]";
    QTest::newRow("NT 3.51 shows no service pack")
        << query(nt(3, 51, 1057, 5)) << "Windows NT 3.51 [Version: 3.51.1057]";
    // Windows 10 gets its name from the file source only. By the query, major 10 has no name, and
    // its service pack 1 is not shown either.
    QTest::newRow("NT 10 by the query: empty name") << query(nt(10, 0, 19041, 1)) << " [Version: 10.0.19041]";

    // the Windows 95 family, by the second character of the service-pack text
    QTest::newRow("95 OSR2 C") << query(win9x(0, 1111, " C")) << "Windows 95 OSR2 [Version: 4.0.1111]";
    QTest::newRow("95 OSR2 B") << query(win9x(0, 1111, " B")) << "Windows 95 OSR2 [Version: 4.0.1111]";
    // The letter is compared with its case: " C" is OSR2, " c" is plain 95.
    QTest::newRow("95, lower-case c") << query(win9x(0, 950, " c")) << "Windows 95 [Version: 4.0.950]";
    // The C is the first character here, so there is no second one to look at, and the lookup must
    // cope with the short text.
    QTest::newRow("95, one character") << query(win9x(0, 950, "C")) << "Windows 95 [Version: 4.0.950]";
    QTest::newRow("98 SE") << query(win9x(10, 2222, " A ")) << "Windows 98 SE [Version: 4.10.2222]";
    // Service pack major 1 is set on purpose, to show that this family never prints it.
    QTest::newRow("98, no service pack") << query(win9x(10, 1998, "", 1)) << "Windows 98 [Version: 4.10.1998]";
    QTest::newRow("Millennium") << query(win9x(90, 3000, "")) << "Windows Millennium Edition [Version: 4.90.3000]";
    QTest::newRow("95 family, other minor") << query(win9x(20, 0, " C")) << " [Version: 4.20.0]";

    // other platforms and a failed query
    OSVERSIONINFOEX other = nt(1, 2, 3);
    // Replaces the 2 that nt() filled in, so a platform outside the known ones is reached with
    // otherwise ordinary numbers.
    other.dwPlatformId = 3;
    QTest::newRow("platform 3") << query(other) << "Unknown System Version! [Version: 1.2.3]";
    OSVERSIONINFOEX dos = nt(5, 1, 2600, 3);
    // The numbers are those of XP with service pack 3, yet platform 0 alone decides the name and
    // suppresses the service pack.
    dos.dwPlatformId = 0;
    QTest::newRow("platform 0, no service pack") << query(dos) << "DOS [Version: 5.1.2600]";
    // A default record has no file version and all numbers zero; its platform 0 leads to the same
    // name as the row above.
    QTest::newRow("query failed") << OsVersionRecord {} << "DOS [Version: 0.0.0]";
}

void TestOsVersion::versionTables()
{
    QFETCH(OsVersionRecord, record);
    QFETCH(QString, description);
    QCOMPARE(describeVersionRecord(record), description);
}

// The result is "name [kernel release]" when a pretty name is known and "kernel release"
// otherwise. A missing kernel name falls back to "Linux", and a missing release leaves no trailing
// space.
void TestOsVersion::runningSystem_data()
{
    QTest::addColumn<QString>("prettyName");
    QTest::addColumn<QString>("kernelName");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("description");
    QTest::newRow("os-release and kernel") << "Debian GNU/Linux 12 (bookworm)"
                                           << "Linux"
                                           << "6.1.0-18-amd64"
                                           << "Debian GNU/Linux 12 (bookworm) [Linux 6.1.0-18-amd64]";
    QTest::newRow("no os-release") << ""
                                   << "Linux"
                                   << "6.1.0-18-amd64"
                                   << "Linux 6.1.0-18-amd64";
    // Blanks count as no name; without trimming, the result would be an empty-looking name
    // followed by brackets.
    QTest::newRow("blank os-release") << "  "
                                      << "Linux"
                                      << "6.1.0"
                                      << "Linux 6.1.0";
    QTest::newRow("uname failed") << "Debian GNU/Linux 12 (bookworm)"
                                  << ""
                                  << ""
                                  << "Debian GNU/Linux 12 (bookworm) [Linux]";
    QTest::newRow("nothing known") << ""
                                   << ""
                                   << ""
                                   << "Linux";
}

void TestOsVersion::runningSystem()
{
    QFETCH(QString, prettyName);
    QFETCH(QString, kernelName);
    QFETCH(QString, release);
    QFETCH(QString, description);
    QCOMPARE(describeRunningSystem(prettyName, kernelName, release), description);
}

void TestOsVersion::osRelease_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("prettyName");
    // NAME stands before PRETTY_NAME and ends in the same letters, so the key must match as a
    // whole.
    QTest::newRow("double quotes") << QByteArray(
        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n")
                                   << "Debian GNU/Linux 12 (bookworm)";
    // Single quotes are literal: the one backslash in the file must still be there in the result.
    QTest::newRow("single quotes keep backslashes") << QByteArray("PRETTY_NAME='Arch \\Linux'\n") << "Arch \\Linux";
    QTest::newRow("unquoted") << QByteArray("PRETTY_NAME=Alpine\n") << "Alpine";
    // The file holds \" and \$ and \b between double quotes. The backslash goes before the quote
    // and the dollar sign but stays before b, where it escapes nothing.
    QTest::newRow("escapes in double quotes")
        << QByteArray("PRETTY_NAME=\"Say \\\"hi\\\" \\$5 a\\b\"\n") << "Say \"hi\" $5 a\\b";
    // The carriage return must be dropped before the quotes are taken off, or the closing quote
    // would not be the last character.
    QTest::newRow("CR LF lines") << QByteArray("ID=x\r\nPRETTY_NAME=\"Fedora Linux 39\"\r\n") << "Fedora Linux 39";
    QTest::newRow("UTF-8") << QByteArray("PRETTY_NAME=\"深度 Deepin 20\"\n") << "深度 Deepin 20";
    QTest::newRow("commented out") << QByteArray("#PRETTY_NAME=\"Old\"\nNAME=x\n") << "";
    QTest::newRow("similar key") << QByteArray("XPRETTY_NAME=\"No\"\nPRETTY_NAME_X=\"No\"\n") << "";
    QTest::newRow("empty value") << QByteArray("PRETTY_NAME=\n") << "";
    QTest::newRow("no final line break") << QByteArray("PRETTY_NAME=\"Ubuntu 22.04.4 LTS\"") << "Ubuntu 22.04.4 LTS";
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end. Nine bytes also leave out the line break.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x01PRETTY\n", 9) << "";
}

void TestOsVersion::osRelease()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, prettyName);
    QCOMPARE(OsInfo::prettyNameOf(text), prettyName);
}

// The first os-release file that exists is used alone, as os-release(5) asks.
void TestOsVersion::osReleaseFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString etc = dir.filePath("etc-os-release");
    const QString usr = dir.filePath("usr-os-release");
    QFile usrFile(usr);
    QVERIFY(usrFile.open(QIODevice::WriteOnly));
    usrFile.write("PRETTY_NAME=\"From usr\"\n");
    // Closing flushes the text to disk, so the reading that follows sees it.
    usrFile.close();

    // The first path does not exist yet, so the search moves on to the second.
    QCOMPARE(OsInfo::osReleasePrettyName({ etc, usr }), QString("From usr"));

    QFile etcFile(etc);
    QVERIFY(etcFile.open(QIODevice::WriteOnly));
    etcFile.write("NAME=x\n");
    etcFile.close();
    // Now the first file exists but has no PRETTY_NAME. The answer is empty and not "From usr",
    // because an existing file ends the search.
    QCOMPARE(OsInfo::osReleasePrettyName({ etc, usr }), QString());

    QCOMPARE(OsInfo::osReleasePrettyName({ dir.filePath("missing") }), QString());
    QCOMPARE(OsInfo::osReleasePrettyName({ dir.path() }), QString()); // a folder cannot be read
}

// The machine name matters only for a 4-byte pointer size; with 8 the answer is 64 for each name
// in the table, the empty one included.
void TestOsVersion::addressWidth_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("pointerSize"); // the program's own, in bytes
    QTest::addColumn<QString>("width");

    // A 32-bit program reads the system's machine name.
    QTest::newRow("x86_64") << "x86_64" << 4 << "64";
    QTest::newRow("aarch64") << "aarch64" << 4 << "64";
    QTest::newRow("ppc64le") << "ppc64le" << 4 << "64";
    QTest::newRow("s390x") << "s390x" << 4 << "64";
    QTest::newRow("riscv64") << "riscv64" << 4 << "64";
    QTest::newRow("i686") << "i686" << 4 << "32";
    QTest::newRow("armv7l") << "armv7l" << 4 << "32";
    // The name contains an 8 but no 64, and it must not be taken for a 64-bit machine.
    QTest::newRow("armv8l is 32-bit") << "armv8l" << 4 << "32";
    QTest::newRow("s390") << "s390" << 4 << "32";
    QTest::newRow("unknown, 32-bit program") << "" << 4 << "32";

    // A 64-bit program runs only on a 64-bit system, whatever personality names the machine
    // (setarch i686, linux32).
    QTest::newRow("64-bit program, x86_64") << "x86_64" << 8 << "64";
    QTest::newRow("64-bit program, i686 personality") << "i686" << 8 << "64";
    QTest::newRow("64-bit program, armv8l personality") << "armv8l" << 8 << "64";
    QTest::newRow("64-bit program, unknown") << "" << 8 << "64";
}

void TestOsVersion::addressWidth()
{
    QFETCH(QString, machine);
    QFETCH(int, pointerSize);
    QFETCH(QString, width);
    QCOMPARE(addressWidthOfMachine(machine, pointerSize), width);
}

// Runs against the real system, so it checks relations between the answers and not fixed texts.
void TestOsVersion::thisMachine()
{
    const QString description = GetOSVersion(1);
    QVERIFY(!description.isEmpty());
    // These words belong to the Windows tables and the failure text, and finding one would mean
    // the description was not taken from the running system.
    QVERIFY2(!description.contains("DOS") && !description.contains("Windows")
            && !description.contains("No Version Info available!"),
        qPrintable(description));
    QVERIFY2(description.contains(QSysInfo::kernelVersion()), qPrintable(description));
    // Without a pretty name the description begins with the kernel, so the prefix is checked only
    // when there is one.
    const QString prettyName = OsInfo::osReleasePrettyName();
    if (!prettyName.isEmpty())
        QVERIFY2(description.startsWith(prettyName + " ["), qPrintable(description));

    // A 64-bit program runs only on a 64-bit system.
    if (QT_POINTER_SIZE == 8)
        QCOMPARE(GetOSAddressWidth(), QString("64"));
    QVERIFY(GetOSAddressWidth() == "64" || GetOSAddressWidth() == "32");

    // The stored text is the description plus the width, ending for example in "[64位]".
    const QString stored = operatingSystemText();
    QVERIFY2(stored.startsWith(description) && stored.endsWith("[" + GetOSAddressWidth() + "位]"), qPrintable(stored));
}

void TestOsVersion::fileRoutines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the name suggests a library: the content is two bytes, enough for FileExists() but
    // holding no version resource.
    const QString file = dir.filePath("kernel32.dll");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("MZ");
    out.close();

    QVERIFY(FileExists(file));
    // A folder exists as a path but does not count as a file.
    QVERIFY(!FileExists(dir.path()));
    QVERIFY(!FileExists(dir.filePath("missing.dll")));
    QVERIFY(!FileExists(QString()));

    // A file without a version resource leaves the last product version as it was.
    OsVersion::ProdVer = "6.1.7601.24545";
    // Three ways to find no version: a two-byte file, the test program itself and a missing file.
    // ProdVer is static and was filled beforehand, so a routine that cleared or overwrote it would
    // show in the comparison.
    ReadFileVersion(file);
    ReadFileVersion(QCoreApplication::applicationFilePath());
    ReadFileVersion(dir.filePath("missing.dll"));
    QCOMPARE(OsVersion::ProdVer, QString("6.1.7601.24545"));

    // Filled first, so that the empty result proves GetSystemFolders() cleared it and did not just
    // leave it alone.
    OsVersion::SystemDir = "C:\\Windows\\system32";
    GetSystemFolders();
    QVERIFY(OsVersion::SystemDir.isEmpty()); // no Windows system folder here
}

// Creates a QCoreApplication, which applicationFilePath() needs, without requiring a display.
QTEST_GUILESS_MAIN(TestOsVersion)
#include "tst_osversion.moc"
