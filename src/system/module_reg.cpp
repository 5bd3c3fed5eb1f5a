/*
 * Reads, writes and deletes registry values by path text, and uses this to set the embedded
 * browser's emulation mode. A path is split by ParseKey into a root handle and a key path, which
 * then go to the one store behind programRegistry. Handle 0 means "no such root" throughout. Each
 * opened key is closed again before its routine returns.
 */
#include "system/module_reg.h"

#include "platform/appidentity.h"
#include "platform/registry.h"

#include <QtEndian>

RegistryStore &programRegistry()
{
    // Built on the first call and shared from then on. App::title() is read only at that moment,
    // so a title set later does not move the user's folder.
    static RegistryStore store(RegistryStore::userFolderFor(App::title()), RegistryStore::machineFolder());
    return store;
}

namespace Module_REG {
namespace {
struct Emulation
{
    const char *name;
    qint32 forced;
    qint32 standards;
};

// The browser engine's published values: version × 1000 is that version's standards mode,
// the forced ones hold it whatever document type a page declares.
constexpr Emulation emulations[] = {
    { "IE10", 10001, 10000 },
    { "IE9", 9999, 9000 },
    { "IE8", 8888, 8000 },
    { "IE7", 7000, 7000 },
};

Reg::Handle handleOf(qint32 root)
{
    return static_cast<Reg::Handle>(root);
}
} // namespace

QString browserEmulationKey()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_BROWSER_EMULATION");
}

QString browserEmulationValueName()
{
    return App::exeName() + QStringLiteral(".exe");
}

void SetBrowserEmulation(const QString &versionName, bool forced)
{
    // Upper case makes "ie9" match as well. A name without a row leaves `wanted` at 0, which leads
    // to the removal below and rules out the write at the end.
    const QString name = versionName.toUpper();
    qint32 wanted = 0;
    for (const Emulation &e : emulations) {
        if (name == QLatin1String(e.name))
            wanted = forced ? e.forced : e.standards;
    }
    const QString valueName = browserEmulationValueName();
    if (wanted == 0)
        DeleteValue(GetMainKeyHandle(QStringLiteral("HKEY_LOCAL_MACHINE")), browserEmulationKey(), valueName);

    const QString path = QStringLiteral("HKEY_LOCAL_MACHINE\\") + browserEmulationKey();
    const QVariant stored = GetDWORDValue(path, valueName);
    // A failed read comes back as a text or an empty QVariant, not an Int, and counts as 0. That
    // differs from every value in the table, so a missing entry gets written.
    const qint32 current = stored.typeId() == QMetaType::Int ? stored.toInt() : 0;
    if (wanted >= 1 && wanted != current)
        SetDWORDValue(path, valueName, wanted);
}

bool SetDWORDValue(const QString &path, const QString &valueName, qint32 value)
{
    // ParseKey cuts the text it is given, so it works on a copy.
    QString subKey = path;
    qint32 root = 0;
    ParseKey(subKey, root);
    if (root == 0)
        return false;
    RegistryStore &reg = programRegistry();
    Reg::Handle key = 0;
    if (reg.createKey(handleOf(root), subKey, &key) != Reg::ERROR_SUCCESS)
        return false;
    QByteArray bytes(4, '\0');
    // Fixes the byte order whatever the host's is; GetDWORDValue decodes the same way.
    qToLittleEndian(value, bytes.data());
    const bool written = reg.setValue(key, valueName, Reg::REG_DWORD, bytes) == Reg::ERROR_SUCCESS;
    reg.closeKey(key);
    return written;
}

QVariant GetDWORDValue(const QString &path, const QString &valueName)
{
    QString subKey = path;
    qint32 root = 0;
    ParseKey(subKey, root);
    if (root == 0)
        return QVariant();
    RegistryStore &reg = programRegistry();
    Reg::Handle key = 0;
    if (reg.openKey(handleOf(root), subKey, Reg::KEY_READ, &key) != Reg::ERROR_SUCCESS)
        return QString(QLatin1String(""));
    // The type is not checked: whatever fits in four bytes reads as the number.
    char buffer[4] = {};
    quint32 type = 0;
    // Goes in as the buffer's capacity, which the query needs to know before it copies anything.
    quint32 size = sizeof buffer;
    const long status = reg.queryValue(key, valueName, &type, buffer, &size);
    reg.closeKey(key);
    if (status != Reg::ERROR_SUCCESS)
        return QString(QLatin1String(""));
    return QVariant(qFromLittleEndian<qint32>(buffer));
}

qint32 GetMainKeyHandle(const QString &rootName)
{
    static const char *const names[] = { "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA" };
    for (quint32 i = 0; i < std::size(names); ++i) {
        // The handle is computed from the name's place, so the order of the names matters:
        // "HKEY_LOCAL_MACHINE" at index 2 gives HKEY_CLASSES_ROOT + 2. The comparison is
        // case-sensitive.
        if (rootName == QLatin1String(names[i]))
            return static_cast<qint32>(Reg::HKEY_CLASSES_ROOT + i);
    }
    return 0;
}

void ParseKey(QString &path, qint32 &root)
{
    if (!path.startsWith(QLatin1String("HKEY_")) || path.endsWith(QLatin1Char('\\'))) {
        root = 0;
        return;
    }
    const qsizetype p = path.indexOf(QLatin1Char('\\'));
    if (p >= 0) {
        root = GetMainKeyHandle(path.left(p));
        // "HKEY_CURRENT_USER\Software\X" leaves "Software\X". The path is cut even if the root
        // name turns out unknown, so callers must test `root` before using it.
        path = path.mid(p + 1);
    } else {
        root = GetMainKeyHandle(path);
        path.clear();
    }
}

void DeleteValue(qint32 root, const QString &subKey, const QString &valueName)
{
    RegistryStore &reg = programRegistry();
    Reg::Handle key = 0;
    // A key that cannot be opened ends the call quietly, and the outcome of the deletion is not
    // reported either.
    if (reg.openKey(handleOf(root), subKey, Reg::MAXIMUM_ALLOWED, &key) != Reg::ERROR_SUCCESS)
        return;
    reg.deleteValue(key, valueName);
    reg.closeKey(key);
}
} // namespace Module_REG
