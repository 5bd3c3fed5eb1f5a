// The registry hives and the routines that address keys by path text.
#include "platform/appidentity.h"
#include "platform/registry.h"
#include "system/module_reg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

// The tests reach the hives by two ways: through the Module_REG routines, which take path text,
// and through a RegistryStore opened directly on the same files. Writing by one way and reading by
// the other shows that the data really went through the file. init() empties both hive folders
// before each test and each data row, so no case sees another's values. Since the user hive lies
// under XDG_CONFIG_HOME, the tests must be started with that variable set to a disposable folder.
class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void browserEmulation_data();
    void browserEmulation();
    void secondStartWritesNothing();
    void getDWORDValue_data();
    void getDWORDValue();
    void setDWORDValue_data();
    void setDWORDValue();
    void parseKey_data();
    void parseKey();
    void refusedWrite_data();
    void refusedWrite();
    void damagedHive_data();
    void damagedHive();
    void hiveNearTheLimit_data();
    void hiveNearTheLimit();
    void tenLargeValues();
    void twoStoresShareOneHive();
    void queryStatus();
    void namesStayInsideTheHive();

private:
    // A new store for each call, so a check reads the hive file as a newly started program would
    // and does not lean on what an earlier store remembers.
    RegistryStore freshStore() const { return RegistryStore(userFolder(), m_machine.path()); }
    QString userFolder() const { return RegistryStore::userFolderFor(App::title()); }
    QString machineHive() const { return freshStore().hiveFile(Reg::HKEY_LOCAL_MACHINE); }
    // The stored emulation value as "type:hex", or "none".
    QString storedEmulation() const;
    // Holds the machine-wide hive for the whole run and is deleted with the test object, which
    // works only while the folder is writable; cleanup() sees to that.
    QTemporaryDir m_machine;
};

namespace {
const QString emulationPath = QStringLiteral(
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_BROWSER_EMULATION");

// Turns the answer into text that keeps its kind visible. "empty variant" means the path named no
// root, "text:" with nothing after it means no usable number was found, and "number:" carries the
// value. Comparing toInt() alone would make the first two look like a stored 0.
QString describe(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("empty variant");
    if (v.typeId() == QMetaType::QString)
        return QStringLiteral("text:") + v.toString();
    if (v.typeId() == QMetaType::Int)
        return QStringLiteral("number:") + QString::number(v.toInt());
    return QStringLiteral("other");
}

// Builds the four bytes of a number as a hive holds them: 10001 is 0x2711 and becomes 11 27 00 00.
QByteArray dword(qint32 v)
{
    QByteArray b(4, '\0');
    memcpy(b.data(), &v, 4); // the test machine is little-endian, as the hive data is
    return b;
}

// Writes one value with the layer directly, creating its key.
void store(
    RegistryStore &reg, Reg::Handle root, const QString &key, const QString &name, quint32 type, const QByteArray &data)
{
    // A failed QCOMPARE returns from this helper only, so the calling test goes on and its own
    // checks must notice the missing value.
    Reg::Handle h = 0;
    QCOMPARE(reg.createKey(root, key, &h), Reg::ERROR_SUCCESS);
    QCOMPARE(reg.setValue(h, name, type, data), Reg::ERROR_SUCCESS);
    reg.closeKey(h);
}

// A missing file and an empty one both give an empty array; tests that must tell them apart ask
// QFileInfo::exists().
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Must equal the size at which the store refuses a hive. The tests fill files up to this number,
// 16777216 bytes, and expect the quota error just past it.
constexpr qint64 hiveLimit = 16 * 1024 * 1024;
constexpr int mebibyte = 1024 * 1024;
const QString largeKey = QStringLiteral("Software\\Large");

// A user hive in the indented layout earlier versions wrote, a few bytes under the limit that a
// reading accepts: seven values of 1 MiB and one that fills up to it. Answers the values.
QMap<QString, QByteArray> writeHiveNearTheLimit(const QString &file)
{
    // The map sorts by name, so the values are written and later compared in the same order on
    // each run.
    QMap<QString, QByteArray> values;
    for (int i = 0; i < 7; ++i)
        values.insert(QStringLiteral("big%1").arg(i), QByteArray(mebibyte, char('a' + i)));
    // Entered empty at first, so that document() can measure everything but this value's digits.
    // The rest of the space is then halved, as each byte costs two digits, and the file ends 64 or
    // 65 bytes under the limit. Seven values take 14 MiB of digits, so the filler stays a little
    // under 1 MiB.
    values.insert(QStringLiteral("fill"), QByteArray());
    // Captures the map by reference: the first call measures the document with the empty filler,
    // the second one writes it with the real one.
    const auto document = [&values] {
        QJsonArray list;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            list.append(
                QJsonObject { { QStringLiteral("name"), it.key() }, { QStringLiteral("type"), double(Reg::REG_BINARY) },
                    { QStringLiteral("data"), QString::fromLatin1(it->toHex()) } });
        const QJsonArray keys { QJsonObject {
            { QStringLiteral("path"), largeKey }, { QStringLiteral("values"), list } } };
        return QJsonDocument(QJsonObject { { QStringLiteral("root"), QStringLiteral("HKEY_CURRENT_USER") },
                                 { QStringLiteral("keys"), keys } })
            .toJson(QJsonDocument::Indented);
    };
    // Each byte of data is two hex digits.
    values[QStringLiteral("fill")] = QByteArray((hiveLimit - 64 - document().size()) / 2, 'f');
    // The user folder need not exist yet, and opening a file for writing does not create its
    // folder.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile hive(file);
    if (hive.open(QIODevice::WriteOnly))
        hive.write(document());
    return values;
}

// A fresh store, as at the next start, reads every value of the key as given.
void compareLargeValues(RegistryStore reg, const QMap<QString, QByteArray> &values)
{
    Reg::Handle key = 0;
    QCOMPARE(reg.openKey(Reg::HKEY_CURRENT_USER, largeKey, Reg::KEY_READ, &key), Reg::ERROR_SUCCESS);
    // One buffer serves all values, as none of them is longer than 1 MiB.
    QByteArray data(mebibyte, '\0');
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        quint32 type = 0;
        // Set anew for each value, because the call takes the buffer's capacity in this variable
        // and leaves the value's length in it. Without the reset, a shorter value would shrink the
        // room for the next one.
        quint32 size = quint32(data.size());
        QCOMPARE(reg.queryValue(key, it.key(), &type, data.data(), &size), Reg::ERROR_SUCCESS);
        // Compared with == so that a failure prints the value's name and not a megabyte of data.
        QVERIFY2(data.left(size) == *it, qPrintable(it.key()));
    }
}
} // namespace

void TestRegistry::initTestCase()
{
    QVERIFY(m_machine.isValid());
    // Without this variable the user hive would land in the real configuration folder of whoever
    // runs the tests, and init() would empty that folder.
    QVERIFY(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"));
    // Set before programRegistry() is first asked for a path here, so that the program's registry
    // uses the temporary folder.
    qputenv("KESTRAVA_REGISTRY_MACHINE", m_machine.path().toLocal8Bit());
    // Proves that the Module_REG side and freshStore() mean the same file. The other tests write
    // by one and read by the other, and they would prove nothing if the two differed.
    QCOMPARE(programRegistry().hiveFile(Reg::HKEY_LOCAL_MACHINE), machineHive());
    QVERIFY(programRegistry().hiveFile(Reg::HKEY_CURRENT_USER).startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

// Starts each row with no hive at all, neither for the user nor for the machine.
void TestRegistry::init()
{
    for (const QString &folder : { userFolder(), m_machine.path() }) {
        // Comes before the deleting, since entries cannot be removed from a folder without write
        // permission.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir dir(folder);
        // Hidden entries are included, so that no helper file beside a hive survives into the next
        // case.
        for (const QString &name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (QFileInfo(dir.filePath(name)).isDir())
                QDir(dir.filePath(name)).removeRecursively();
            else
                dir.remove(name);
        }
    }
}

// Undoes the read-only folder of refusedWrite(). QTest calls this after a failed row as well, so
// neither the next case nor the final removal of the folder is blocked.
void TestRegistry::cleanup()
{
    QFile::setPermissions(m_machine.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Tells three states apart: "no key" when the key itself is absent, "none" when the key exists
// without the value, and the type with the raw bytes otherwise. The number 10001 stored as
// REG_DWORD reads "4:11270000".
QString TestRegistry::storedEmulation() const
{
    RegistryStore reg = freshStore();
    Reg::Handle key = 0;
    if (reg.openKey(Reg::HKEY_LOCAL_MACHINE, Module_REG::browserEmulationKey(), Reg::KEY_READ, &key)
        != Reg::ERROR_SUCCESS)
        return QStringLiteral("no key");
    // Room for far more than the four bytes expected, so that a value left in a wrong, longer form
    // shows up with its bytes.
    char data[64];
    quint32 type = 0;
    quint32 size = sizeof data;
    const long status = reg.queryValue(key, QStringLiteral("kestrava.exe"), &type, data, &size);
    reg.closeKey(key);
    if (status != Reg::ERROR_SUCCESS)
        return QStringLiteral("none");
    return QString::number(type) + QLatin1Char(':') + QString::fromLatin1(QByteArray(data, size).toHex());
}

// The last part of each expected text is the number in little-endian hex: 11270000 is 10001 and
// 10270000 is 10000.
void TestRegistry::browserEmulation_data()
{
    QTest::addColumn<quint32>("storedType"); // REG_NONE: nothing stored
    QTest::addColumn<QByteArray>("storedData");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("expected");

    const QByteArray none;
    // what each start writes
    QTest::newRow("first start") << Reg::REG_NONE << none << "IE10" << true << "4:11270000";
    // A start replaces a number that differs from the wanted one; secondStartWritesNothing()
    // covers the equal one.
    QTest::newRow("stored 10000") << Reg::REG_DWORD << dword(10000) << "IE10" << true << "4:11270000";
    // Six bytes, as the terminating zero belongs to stored text. The old type must go too, not
    // just the data.
    QTest::newRow("stored text") << Reg::REG_SZ << QByteArray("10001", 6) << "IE10" << true << "4:11270000";
    QTest::newRow("stored binary") << Reg::REG_BINARY << QByteArray("\x01\x02\x03\x04\x05", 5) << "IE10" << true
                                   << "4:11270000";
    // the version table
    QTest::newRow("lower-case ie10, not forced") << Reg::REG_NONE << none << "ie10" << false << "4:10270000";
    // Forcing does not always add one: IE10 goes from 10000 to 10001, while IE9 forced is 0x270F,
    // or 9999.
    QTest::newRow("IE9 forced") << Reg::REG_NONE << none << "IE9" << true << "4:0f270000";
    QTest::newRow("ie8 not forced") << Reg::REG_NONE << none << "ie8" << false << "4:401f0000";
    // 0x1B58 is 7000, with or without forcing, as the next row shows.
    QTest::newRow("IE7 forced") << Reg::REG_DWORD << dword(10001) << "IE7" << true << "4:581b0000";
    QTest::newRow("IE7 not forced") << Reg::REG_NONE << none << "IE7" << false << "4:581b0000";
    // names outside the table remove the value
    QTest::newRow("other name") << Reg::REG_DWORD << dword(10001) << "IE11" << true << "none";
    QTest::newRow("empty name") << Reg::REG_DWORD << dword(10001) << "" << true << "none";
    // Deleting from a key that does not exist must not create it, so the expected state is "no
    // key" and not "none".
    QTest::newRow("other name, nothing stored") << Reg::REG_NONE << none << "Chrome" << false << "no key";
}

void TestRegistry::browserEmulation()
{
    QFETCH(quint32, storedType);
    QFETCH(QByteArray, storedData);
    QFETCH(QString, version);
    QFETCH(bool, forced);
    QFETCH(QString, expected);

    // REG_NONE serves as the mark for "store nothing", so the key is not created either. The store
    // lives in its own block and is gone before the routine under test opens the hive.
    if (storedType != Reg::REG_NONE) {
        RegistryStore reg = freshStore();
        store(reg, Reg::HKEY_LOCAL_MACHINE, Module_REG::browserEmulationKey(), QStringLiteral("kestrava.exe"),
            storedType, storedData);
    }
    Module_REG::SetBrowserEmulation(version, forced);
    QCOMPARE(storedEmulation(), expected);
    // Stronger than the missing key: not even an empty hive file may appear.
    if (expected == QLatin1String("no key"))
        QVERIFY2(!QFileInfo::exists(machineHive()), "nothing to delete and nothing to write");
}

// Guards against a needless write at each start: the second call finds the wanted value already
// stored and must leave the file alone.
void TestRegistry::secondStartWritesNothing()
{
    Module_REG::SetBrowserEmulation(QStringLiteral("IE10"), true);
    QCOMPARE(storedEmulation(), QStringLiteral("4:11270000"));
    // the key path keeps its letters as written
    QVERIFY(readAll(machineHive()).contains("FEATURE_BROWSER_EMULATION"));

    // Three days back, so that a rewrite would move the time clearly, however coarse the file
    // system's clock is.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        // The block closes the file again before it is read and before the second start.
        QFile hive(machineHive());
        QVERIFY(hive.open(QIODevice::ReadWrite));
        QVERIFY(hive.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QByteArray before = readAll(machineHive());
    Module_REG::SetBrowserEmulation(QStringLiteral("IE10"), true);
    // The time is checked besides the bytes, because rewriting the same content would pass a
    // comparison of bytes alone.
    QCOMPARE(QFileInfo(machineHive()).lastModified(), old);
    QCOMPARE(readAll(machineHive()), before);
}

// Two kinds of failure are kept apart: a path with a valid root where nothing fits gives empty
// text, and a path from which no root can be taken gives an empty variant.
void TestRegistry::getDWORDValue_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("read") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Present"
                          << "there"
                          << "number:-7";
    QTest::newRow("keys and names ignore case") << "HKEY_LOCAL_MACHINE\\software\\PRESENT"
                                                << "THERE"
                                                << "number:-7";
    // The bytes 02 01 are taken as the low end of the number and the missing ones count as zero:
    // 0x0102 is 258.
    QTest::newRow("short data") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Present"
                                << "two bytes"
                                << "number:258";
    QTest::newRow("missing value") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Present"
                                   << "absent"
                                   << "text:";
    QTest::newRow("missing key") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent"
                                 << "there"
                                 << "text:";
    // Six bytes do not fit into a number, so the value is refused and not cut to its first four
    // bytes.
    QTest::newRow("data longer than four bytes") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Present"
                                                 << "text"
                                                 << "text:";
    QTest::newRow("bare root") << "HKEY_LOCAL_MACHINE"
                               << "there"
                               << "text:";
    // The values are stored in the machine hive only, so the same path under the user root finds
    // nothing.
    QTest::newRow("other hive") << "HKEY_CURRENT_USER\\SOFTWARE\\Present"
                                << "there"
                                << "text:";
    // paths that name no root
    QTest::newRow("lower-case root") << "hkey_local_machine\\SOFTWARE\\Present"
                                     << "there"
                                     << "empty variant";
    // The trailing backslash spoils the whole path, although the key before it exists.
    QTest::newRow("trailing backslash") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Present\\"
                                        << "there"
                                        << "empty variant";
    QTest::newRow("unknown root") << "HKEY_NOWHERE\\SOFTWARE\\Present"
                                  << "there"
                                  << "empty variant";
    QTest::newRow("no root") << "SOFTWARE\\Present"
                             << "there"
                             << "empty variant";
    QTest::newRow("empty path") << ""
                                << "there"
                                << "empty variant";
}

void TestRegistry::getDWORDValue()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    // Fills the machine hive through the store; the reading below goes through the program's own
    // registry and so has to come from the file.
    RegistryStore reg = freshStore();
    store(reg, Reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Present"), QStringLiteral("there"), Reg::REG_DWORD,
        dword(-7));
    store(reg, Reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Present"), QStringLiteral("two bytes"),
        Reg::REG_BINARY, QByteArray("\x02\x01", 2));
    store(reg, Reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Present"), QStringLiteral("text"), Reg::REG_SZ,
        QByteArray("12345", 6));
    // Also shows that -7 keeps its sign on the way through the four bytes.
    QCOMPARE(describe(Module_REG::GetDWORDValue(path, name)), expected);
}

void TestRegistry::setDWORDValue_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("written");

    // None of the keys below Software exists yet, so each level has to be created by the one call.
    QTest::newRow("new keys along the path") << "HKEY_CURRENT_USER\\Software\\Kestrava\\A\\B" << true;
    QTest::newRow("machine-wide") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrava" << true;
    // A value may sit directly on a root, with no key below it.
    QTest::newRow("bare root") << "HKEY_CURRENT_USER" << true;
    QTest::newRow("lower-case root") << "hkey_current_user\\Software" << false;
    QTest::newRow("trailing backslash") << "HKEY_CURRENT_USER\\Software\\" << false;
    QTest::newRow("unknown root") << "HKEY_NOWHERE\\Software" << false;
    // Two backslashes in a row leave a key name of no length between them, which is refused as a
    // whole.
    QTest::newRow("empty key name") << "HKEY_CURRENT_USER\\Software\\\\A" << false;
}

void TestRegistry::setDWORDValue()
{
    QFETCH(QString, path);
    QFETCH(bool, written);

    QCOMPARE(Module_REG::SetDWORDValue(path, QStringLiteral("n"), -123456), written);
    const QString read = describe(Module_REG::GetDWORDValue(path, QStringLiteral("n")));
    // A refused path must not yield a number on reading either, so both directions have to agree
    // on what a valid path is.
    QCOMPARE(read.startsWith(QLatin1String("number:")), written);
    if (written) {
        QCOMPARE(read, QStringLiteral("number:-123456"));
        RegistryStore reg = freshStore();
        // ParseKey() changes its argument: it takes the root off and leaves the rest, for example
        // "Software\Kestrava\A\B". It therefore gets a copy, and path stays whole.
        QString sub = path;
        qint32 root = 0;
        Module_REG::ParseKey(sub, root);
        Reg::Handle key = 0;
        QCOMPARE(reg.openKey(static_cast<Reg::Handle>(root), sub, Reg::KEY_READ, &key), Reg::ERROR_SUCCESS);
        quint32 type = 0;
        quint32 size = 0;
        // With no buffer and a size of 0 the call reports type and length and still succeeds,
        // unlike a buffer that is too small.
        QCOMPARE(reg.queryValue(key, QStringLiteral("n"), &type, nullptr, &size), Reg::ERROR_SUCCESS);
        QCOMPARE(type, Reg::REG_DWORD);
        QCOMPARE(size, 4u);
    }
}

// The root column is 64 bits wide because 0x80000000 and above do not fit into a signed 32-bit
// number.
void TestRegistry::parseKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("root");
    QTest::addColumn<QString>("rest");

    QTest::newRow("HKEY_CLASSES_ROOT") << "HKEY_CLASSES_ROOT" << qint64(0x80000000) << "";
    QTest::newRow("HKEY_CURRENT_USER") << "HKEY_CURRENT_USER" << qint64(0x80000001) << "";
    QTest::newRow("HKEY_LOCAL_MACHINE") << "HKEY_LOCAL_MACHINE" << qint64(0x80000002) << "";
    QTest::newRow("HKEY_USERS") << "HKEY_USERS" << qint64(0x80000003) << "";
    QTest::newRow("HKEY_PERFORMANCE_DATA") << "HKEY_PERFORMANCE_DATA" << qint64(0x80000004) << "";
    QTest::newRow("HKEY_CURRENT_CONFIG") << "HKEY_CURRENT_CONFIG" << qint64(0x80000005) << "";
    QTest::newRow("HKEY_DYN_DATA") << "HKEY_DYN_DATA" << qint64(0x80000006) << "";
    QTest::newRow("two levels") << "HKEY_LOCAL_MACHINE\\A\\B" << qint64(0x80000002) << "A\\B";
    // not split
    QTest::newRow("lower-case root") << "hkey_local_machine\\A" << qint64(0) << "hkey_local_machine\\A";
    // A path ending in a backslash is left untouched with root 0; the unknown root further down
    // also gives 0 but has been cut from the text.
    QTest::newRow("trailing backslash") << "HKEY_LOCAL_MACHINE\\A\\" << qint64(0) << "HKEY_LOCAL_MACHINE\\A\\";
    QTest::newRow("empty") << "" << qint64(0) << "";
    // split, but no root of that name
    QTest::newRow("unknown root") << "HKEY_NOWHERE\\A" << qint64(0) << "A";
}

void TestRegistry::parseKey()
{
    QFETCH(QString, path);
    QFETCH(qint64, root);
    QFETCH(QString, rest);

    // Starts with a number that is no root and not 0 either, so a ParseKey() that left the handle
    // unset would fail the rows expecting 0.
    qint32 handle = 42;
    QString text = path;
    Module_REG::ParseKey(text, handle);
    // The handle is signed, so 0x80000002 arrives as a negative number; both sides are compared as
    // unsigned 32-bit values.
    QCOMPARE(static_cast<quint32>(handle), static_cast<quint32>(root));
    QCOMPARE(text, rest);
    // GetMainKeyHandle() looks up a bare root name, so only rows without a backslash can be
    // compared with it.
    if (!path.contains(QLatin1Char('\\')))
        QCOMPARE(static_cast<quint32>(Module_REG::GetMainKeyHandle(path)), static_cast<quint32>(root));
}

// The file and its folder are tried separately, because either one alone must be enough to refuse
// the write.
void TestRegistry::refusedWrite_data()
{
    QTest::addColumn<bool>("readOnlyFile"); // else the folder is read-only
    QTest::newRow("read-only folder") << false;
    QTest::newRow("read-only hive file") << true;
}

void TestRegistry::refusedWrite()
{
    QFETCH(bool, readOnlyFile);

    // Creates the hive while writing is still allowed; the permissions are taken away only after
    // its bytes are saved for comparison.
    QVERIFY(Module_REG::SetDWORDValue(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other"), QStringLiteral("x"), 1));
    const QByteArray before = readAll(machineHive());
    // The folder variant adds ExeOwner to this, since a folder without it cannot be entered and
    // even reading the hive would fail.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (readOnlyFile)
        QVERIFY(QFile::setPermissions(machineHive(), readOnly));
    else
        QVERIFY(QFile::setPermissions(m_machine.path(), readOnly | QFileDevice::ExeOwner));

    // Opened after the permissions changed, so the store meets them as a new start would.
    RegistryStore reg = freshStore();
    QVERIFY(!reg.mayWrite(Reg::HKEY_LOCAL_MACHINE));
    Reg::Handle key = 0;
    // Creating a new key and opening an existing one for writing must both be refused at once,
    // before any value is set.
    QCOMPARE(reg.createKey(Reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\New"), &key), Reg::ERROR_ACCESS_DENIED);
    QCOMPARE(reg.openKey(Reg::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Other"), Reg::KEY_WRITE, &key),
        Reg::ERROR_ACCESS_DENIED);

    // start-up goes on: nothing written, nothing shown, reading still works
    Module_REG::SetBrowserEmulation(QStringLiteral("IE10"), true);
    QVERIFY(!Module_REG::SetDWORDValue(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other"), QStringLiteral("x"), 2));
    // The call returns nothing to check, so the proof is the comparison below: the file still has
    // its old bytes.
    Module_REG::DeleteValue(
        static_cast<qint32>(Reg::HKEY_LOCAL_MACHINE), QStringLiteral("SOFTWARE\\Other"), QStringLiteral("x"));
    QCOMPARE(readAll(machineHive()), before);
    // The 1 from before, not the 2 that was refused: reading goes on from the unchanged file.
    QCOMPARE(
        describe(Module_REG::GetDWORDValue(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other"), QStringLiteral("x"))),
        QStringLiteral("number:1"));
    // the user's own hive is another matter
    QVERIFY(Module_REG::SetDWORDValue(QStringLiteral("HKEY_CURRENT_USER\\Software"), QStringLiteral("x"), 3));
}

// Each content fails at a different stage: no JSON at all, JSON cut off, JSON of another shape,
// and well-formed JSON with one impossible entry.
void TestRegistry::damagedHive_data()
{
    QTest::addColumn<QByteArray>("content");

    // The length is given because the content begins with a zero byte.
    QTest::newRow("not JSON") << QByteArray("\x00\xff garbage \x01", 12);
    QTest::newRow("cut short") << QByteArray("{\"keys\": [{\"path\": \"SOFTWARE\", \"values\": [");
    QTest::newRow("wrong shape") << QByteArray("[1, 2, 3]");
    // "zz" is not hex; a lenient decoder would skip it and turn damage into an empty value.
    QTest::newRow("bad data") << QByteArray("{\"keys\": [{\"path\": \"A\", \"values\": [{\"name\": \"v\", \"type\": 4, "
                                            "\"data\": \"zz\"}]}]}");
    // The number is valid JSON but far outside 32 bits, and in C++ converting such a double to an
    // integer is undefined, so the range has to be checked first.
    QTest::newRow("type out of range") << QByteArray("{\"keys\": [{\"path\": \"A\", \"values\": [{\"name\": \"v\", "
                                                     "\"type\": -1e300, \"data\": \"00\"}]}]}");
    // After C++ and JSON have each halved the backslashes, the path holds two in a row, which is a
    // key with no name between A and B.
    QTest::newRow("empty key name") << QByteArray("{\"keys\": [{\"path\": \"A\\\\\\\\B\", \"values\": []}]}");
    // Nesting this deep is beyond what QJsonDocument accepts, and the reading has to fail cleanly
    // without exhausting the stack.
    QTest::newRow("deep nesting") << QByteArray(100000, '[');
    // One MiB over hiveLimit, so it is refused for its size, whatever it holds.
    QTest::newRow("oversized") << QByteArray(17 * 1024 * 1024, ' ');
}

void TestRegistry::damagedHive()
{
    QFETCH(QByteArray, content);

    QFile hive(machineHive());
    QVERIFY(hive.open(QIODevice::WriteOnly));
    hive.write(content);
    hive.close();

    // A damaged hive reads like an empty one: no value found, but no error for the caller.
    QCOMPARE(
        describe(Module_REG::GetDWORDValue(emulationPath, QStringLiteral("kestrava.exe"))), QStringLiteral("text:"));
    Module_REG::SetBrowserEmulation(QStringLiteral("IE10"), true);
    QCOMPARE(storedEmulation(), QStringLiteral("4:11270000"));

    // The write after the damage moves the old file aside and starts a new hive. Exactly one such
    // copy may exist, so the later reading and writing must not set aside a second one.
    const QStringList aside = QDir(m_machine.path()).entryList({ QStringLiteral("HKEY_LOCAL_MACHINE.hive.damaged-*") });
    QCOMPARE(aside.size(), 1);
    // The copy keeps the damaged content byte for byte, so nothing the user had is lost.
    QVERIFY(readAll(QDir(m_machine.path()).filePath(aside.first())) == content);
}

// The file has only about 64 bytes to spare, less than one more entry takes in the indented
// layout. So the 4-byte value fits only because the hive is rewritten more tightly. 256 KiB needs
// 524288 digits, far more than the dropped indentation gives back.
void TestRegistry::hiveNearTheLimit_data()
{
    QTest::addColumn<int>("newBytes");
    QTest::addColumn<long>("status");
    QTest::newRow("a change that fits") << 4 << Reg::ERROR_SUCCESS;
    QTest::newRow("a change past the limit") << 256 * 1024 << Reg::ERROR_REGISTRY_QUOTA_LIMIT;
}

void TestRegistry::hiveNearTheLimit()
{
    QFETCH(int, newBytes);
    QFETCH(long, status);
    const QString file = freshStore().hiveFile(Reg::HKEY_CURRENT_USER);
    QMap<QString, QByteArray> values = writeHiveNearTheLimit(file);
    const QByteArray before = readAll(file);
    // Checks the prepared file itself: if it were further from the limit, both rows would prove
    // nothing.
    QVERIFY(before.size() <= hiveLimit && before.size() > hiveLimit - 100);

    RegistryStore reg = freshStore();
    Reg::Handle key = 0;
    QCOMPARE(reg.openKey(Reg::HKEY_CURRENT_USER, largeKey, Reg::KEY_ALL_ACCESS, &key), Reg::ERROR_SUCCESS);
    const QByteArray data(newBytes, 'n');
    // The limit is reported when the value is set, not at some later save, so the caller learns of
    // the refusal at once.
    QCOMPARE(reg.setValue(key, QStringLiteral("new"), Reg::REG_BINARY, data), status);
    if (status == Reg::ERROR_SUCCESS)
        values.insert(QStringLiteral("new"), data);
    else
        QVERIFY(readAll(file) == before);
    // Holds for both rows: a store must never write a hive that the next start would refuse as
    // oversized.
    QVERIFY(QFileInfo(file).size() <= hiveLimit);
    // The old values must have survived in either case; the new one is expected only where it was
    // accepted.
    compareLargeValues(freshStore(), values);
}

// Seven values take 14 MiB of hex digits. The eighth would bring the digits alone to 16 MiB, and
// with the names and brackets around them the file would pass the limit.
void TestRegistry::tenLargeValues()
{
    RegistryStore reg = freshStore();
    const QString file = reg.hiveFile(Reg::HKEY_CURRENT_USER);
    Reg::Handle key = 0;
    QCOMPARE(reg.createKey(Reg::HKEY_CURRENT_USER, largeKey, &key), Reg::ERROR_SUCCESS);
    QMap<QString, QByteArray> stored;
    for (int i = 0; i < 10; ++i) {
        // Read anew in each round, because an accepted value changes the file and a later refusal
        // has to be measured against that state.
        const QByteArray before = readAll(file);
        const QString name = QStringLiteral("big%1").arg(i);
        const QByteArray data(mebibyte, char('a' + i));
        const long status = reg.setValue(key, name, Reg::REG_BINARY, data);
        if (status == Reg::ERROR_SUCCESS) {
            stored.insert(name, data);
        } else {
            QCOMPARE(status, Reg::ERROR_REGISTRY_QUOTA_LIMIT);
            // A refused value must leave no trace in the file, so the values accepted earlier stay
            // readable.
            QVERIFY(readAll(file) == before);
        }
    }
    // Hex-encoded, seven MiB fit under the limit and the eighth does not.
    QCOMPARE(stored.size(), 7);
    compareLargeValues(freshStore(), stored);
}

// If a store wrote back an old reading of the file, it would wipe out values the other had added
// meanwhile, and some of the 50 numbers would be missing at the end.
void TestRegistry::twoStoresShareOneHive()
{
    // Two running copies of the program: each store reads and writes the same file.
    const int count = 25;
    // Reports through a flag and not with QCOMPARE, which would only return from the lambda. Each
    // thread has its own store and flag, so the file is all they share.
    auto writer = [this, count](const QString &prefix, bool *ok) {
        RegistryStore reg = freshStore();
        *ok = true;
        for (int i = 0; i < count; ++i) {
            // The key is created, written and closed in each round, which gives the two threads
            // many chances to interleave.
            Reg::Handle key = 0;
            *ok = *ok && reg.createKey(Reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Shared"), &key) == 0
                && reg.setValue(key, prefix + QString::number(i), Reg::REG_DWORD, dword(i)) == 0;
            reg.closeKey(key);
        }
    };
    bool okA = false;
    bool okB = false;
    std::thread a(writer, QStringLiteral("a"), &okA);
    std::thread b(writer, QStringLiteral("b"), &okB);
    // Both threads must have ended before the flags are looked at and the hive is read.
    a.join();
    b.join();
    QVERIFY(okA && okB);

    // The prefixes keep the names of the threads apart, so a missing number also tells whose write
    // was lost.
    for (const QString &prefix : { QStringLiteral("a"), QStringLiteral("b") }) {
        for (int i = 0; i < count; ++i) {
            QCOMPARE(describe(Module_REG::GetDWORDValue(
                         QStringLiteral("HKEY_CURRENT_USER\\Software\\Shared"), prefix + QString::number(i))),
                QStringLiteral("number:%1").arg(i));
        }
    }
}

// Pins down the status codes of the store itself, which the Module_REG routines turn into plain
// answers.
void TestRegistry::queryStatus()
{
    RegistryStore reg = freshStore();
    store(reg, Reg::HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("s"), Reg::REG_SZ,
        QByteArray("abcdef", 7));
    Reg::Handle key = 0;
    // Stored as "Software" and opened as "SOFTWARE": names are found whatever their case.
    QCOMPARE(reg.openKey(Reg::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE"), Reg::KEY_READ, &key), Reg::ERROR_SUCCESS);

    char small[4] = { 'x', 'x', 'x', 'x' };
    quint32 type = 0;
    // Four bytes of room for a value of seven, six letters and the terminating zero.
    quint32 size = sizeof small;
    QCOMPARE(reg.queryValue(key, QStringLiteral("S"), &type, small, &size), Reg::ERROR_MORE_DATA);
    QCOMPARE(type, Reg::REG_SZ);
    // On ERROR_MORE_DATA the size becomes the length needed, so a caller can get a larger buffer
    // and ask again.
    QCOMPARE(size, 7u);
    // The buffer must stay untouched; no part of the value may be copied into it.
    QCOMPARE(QByteArray(small, 4), QByteArray("xxxx"));

    char big[16] = {};
    // Set again, as the failed call left 7 in it and not the capacity of the new buffer.
    size = sizeof big;
    QCOMPARE(reg.queryValue(key, QStringLiteral("s"), &type, big, &size), Reg::ERROR_SUCCESS);
    QCOMPARE(QByteArray(big, size), QByteArray("abcdef", 7));
    QCOMPARE(reg.queryValue(key, QStringLiteral("none"), &type, big, &size), Reg::ERROR_FILE_NOT_FOUND);

    // opened for reading only
    QCOMPARE(reg.setValue(key, QStringLiteral("s"), Reg::REG_DWORD, dword(1)), Reg::ERROR_ACCESS_DENIED);
    // The rights given at opening bind the handle, even though the user's hive itself is writable.
    QCOMPARE(reg.deleteValue(key, QStringLiteral("s")), Reg::ERROR_ACCESS_DENIED);
    QCOMPARE(reg.closeKey(key), Reg::ERROR_SUCCESS);
    // A handle is good for one close; after that it is invalid for closing and, as the next line
    // shows, for reading.
    QCOMPARE(reg.closeKey(key), Reg::ERROR_INVALID_HANDLE);
    QCOMPARE(reg.queryValue(key, QStringLiteral("s"), &type, big, &size), Reg::ERROR_INVALID_HANDLE);
    // 0 is what ParseKey() gives for a path without a root, so it must never open anything.
    QCOMPARE(reg.openKey(0, QStringLiteral("Software"), Reg::KEY_READ, &key), Reg::ERROR_INVALID_HANDLE);
}

void TestRegistry::namesStayInsideTheHive()
{
    // Parent folder steps and shell characters as key and value names. The store has to treat them
    // as mere text inside the hive.
    const QString hostile = QStringLiteral("..\\..\\..\\tmp\\$(touch pwned)\\`id`");
    QVERIFY(Module_REG::SetDWORDValue(
        QStringLiteral("HKEY_CURRENT_USER\\") + hostile, QStringLiteral("../../x;rm -rf"), 9));
    QCOMPARE(describe(Module_REG::GetDWORDValue(
                 QStringLiteral("HKEY_CURRENT_USER\\") + hostile, QStringLiteral("../../x;rm -rf"))),
        QStringLiteral("number:9"));
    // The hive is the only entry allowed in the folder, hidden ones included: no file or folder
    // may be named after a key, and no temporary file may stay behind.
    QCOMPARE(QDir(userFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("HKEY_CURRENT_USER.hive") });
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
