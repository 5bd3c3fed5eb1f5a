/*
 * Keeps a tree of keys and typed values in one JSON file per root and hands out numeric handles to
 * its keys. A handle stands for a root, a folded path and granted rights, which resolve() looks up
 * first. It holds no pointer into a hive, so reads and changes check again that the key is in the
 * file. Reads call loadHive() without taking the lock. createKey(), setValue() and deleteValue()
 * test the rights, then give changeHive() a lambda that runs on a freshly loaded hive under the
 * lock and reports whether anything must be saved.
 */
#include "platform/registry.h"

#include "platform/savetext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QStandardPaths>
#include <QStringList>

#include <cctype>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace Reg;

namespace {
// Bounds that keep a hostile hive file or caller from costing more than a small store should.
constexpr qint64 maxHiveBytes = 16 * 1024 * 1024;
// Applies to one component of a path, while the next limit applies to the whole path passed in a
// call or read from a hive.
constexpr int maxKeyNameLength = 255;
constexpr int maxPathLength = 32767;
constexpr int maxValueNameLength = 16383;
constexpr qint64 maxValueBytes = 1024 * 1024;
constexpr int lockWaitMs = 10000;

// Rights that change a key; refused on a hive this user may not write.
constexpr quint32 writeRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x0020 /* create link */
    | 0x10000 /* delete */ | 0x40000 /* write DAC */ | 0x80000 /* write owner */;

// Indexed by root minus HKEY_CLASSES_ROOT, so the order must follow the handle numbers: 0x80000002
// gives index 2, "HKEY_LOCAL_MACHINE". The names also form the hive file names, so renaming one
// would leave its existing file unread.
const char *const rootNames[] = { "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA" };

bool isRoot(Handle h)
{
    return h >= HKEY_CLASSES_ROOT && h <= HKEY_DYN_DATA;
}

struct Value
{
    // The spelling last written; lookups go by the folded map key instead.
    QString name;
    quint32 type = REG_NONE;
    QByteArray data;
};

struct Key
{
    QString path; // as first written, components joined by "\"
    QMap<QString, Value> values; // by folded name
};

// Keys by folded path; the root itself ("") always exists and is not listed.
using Hive = QMap<QString, Key>;

// Missing and Damaged both leave the caller an empty hive to work on, while Unreadable ends the
// call. Damaged also makes changeHive() move the old file aside before saving.
enum class Load { Missing, Ok, Damaged, Unreadable };

// Map keys and the paths kept in open handles must both pass through here, or a lookup would miss.
// The backslash is unchanged by folding, so folding a whole path equals joining its folded
// components.
QString fold(const QString &text)
{
    return text.toCaseFolded();
}

// The components of a key path below a key; "" is the key itself.
long splitKeyPath(const QString &path, QStringList *parts)
{
    parts->clear();
    // Splitting an empty string would give one empty component, which the loop below would refuse;
    // the key itself must give an empty list.
    if (path.isEmpty())
        return ERROR_SUCCESS;
    if (path.size() > maxPathLength)
        return ERROR_INVALID_PARAMETER;
    *parts = path.split(QLatin1Char('\\'));
    for (const QString &part : *parts) {
        // Catches a leading, trailing or doubled separator: "a\\b" with two backslashes splits
        // into "a", "" and "b".
        if (part.isEmpty())
            return ERROR_BAD_PATHNAME;
        if (part.size() > maxKeyNameLength)
            return ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

QString joinPath(const QString &base, const QString &tail)
{
    // An empty side adds no separator, so a path below a root never starts with a backslash.
    if (base.isEmpty())
        return tail;
    if (tail.isEmpty())
        return base;
    return base + QLatin1Char('\\') + tail;
}

// Adds the key and every missing key above it; true when anything was added.
bool addKey(Hive &hive, const QStringList &parts)
{
    bool added = false;
    QString folded;
    QString shown;
    for (const QString &part : parts) {
        // Walks down from the root, keeping the spelling of keys that exist. With "Software"
        // stored, adding SOFTWARE\Demo finds "software", takes over its spelling, and inserts
        // "software\demo" shown as "Software\Demo".
        folded = joinPath(folded, fold(part));
        auto it = hive.find(folded);
        if (it == hive.end()) {
            shown = joinPath(shown, part);
            hive.insert(folded, Key { shown, {} });
            added = true;
        } else {
            shown = it->path;
        }
    }
    return added;
}

// Fills the hive as it goes, so after a false return it may hold part of the file; loadHive()
// clears it then.
bool parseHive(const QByteArray &bytes, Hive *hive)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue keys = doc.object().value(QLatin1String("keys"));
    if (!keys.isArray())
        return false;
    for (const QJsonValue &k : keys.toArray()) {
        const QJsonObject key = k.toObject();
        const QJsonValue path = key.value(QLatin1String("path"));
        const QJsonValue values = key.value(QLatin1String("values"));
        QStringList parts;
        if (!k.isObject() || !path.isString() || !values.isArray()
            || splitKeyPath(path.toString(), &parts) != ERROR_SUCCESS)
            return false;
        // Parents without an entry of their own are created here. Nothing is added for the root's
        // empty path, so the lookup below makes the entry that holds the root's values.
        addKey(*hive, parts);
        const QString folded = fold(path.toString());
        QMap<QString, Value> &target = folded.isEmpty() ? (*hive)[QString()].values : (*hive)[folded].values;
        for (const QJsonValue &v : values.toArray()) {
            const QJsonObject value = v.toObject();
            const QJsonValue name = value.value(QLatin1String("name"));
            const QJsonValue type = value.value(QLatin1String("type"));
            const QJsonValue data = value.value(QLatin1String("data"));
            if (!v.isObject() || !name.isString() || name.toString().size() > maxValueNameLength || !type.isDouble()
                || !data.isString())
                return false;
            const double t = type.toDouble();
            // The range is tested first because converting a double outside it to quint32 is
            // undefined. The round trip then refuses fractions: 4.5 becomes 4, which differs.
            if (t < 0 || t > 4294967295.0 || t != static_cast<double>(static_cast<quint32>(t)))
                return false;
            const QByteArray hex = data.toString().toLatin1();
            // Two digits make one byte, so half the length is the size of the data.
            if (hex.size() % 2 != 0 || hex.size() / 2 > maxValueBytes)
                return false;
            // fromHex() skips characters that are not hex digits, which would shorten the data
            // silently, so they are refused beforehand.
            for (char c : hex) {
                if (!std::isxdigit(static_cast<unsigned char>(c)))
                    return false;
            }
            // When two names in a key fold to the same text, the later one replaces the earlier.
            target.insert(
                fold(name.toString()), Value { name.toString(), static_cast<quint32>(t), QByteArray::fromHex(hex) });
        }
    }
    return true;
}

QByteArray serializeHive(const QString &rootName, const Hive &hive)
{
    QJsonArray keys;
    // The map runs in order of folded path, so a parent is written before its children and equal
    // hives give equal bytes.
    for (auto it = hive.cbegin(); it != hive.cend(); ++it) {
        QJsonArray values;
        for (const Value &value : it->values) {
            // JSON numbers are doubles, which hold every quint32 exactly.
            values.append(QJsonObject { { QLatin1String("name"), value.name },
                { QLatin1String("type"), static_cast<double>(value.type) },
                { QLatin1String("data"), QString::fromLatin1(value.data.toHex()) } });
        }
        keys.append(QJsonObject { { QLatin1String("path"), it->path }, { QLatin1String("values"), values } });
    }
    const QJsonObject top { { QLatin1String("root"), rootName }, { QLatin1String("keys"), keys } };
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

Load loadHive(const QString &file, Hive *hive)
{
    hive->clear();
    const QFileInfo info(file);
    // exists() follows links, so a link to nothing counts as absent there. The second test sends
    // it on to Unreadable, and a change then fails instead of putting a new file in the link's
    // place.
    if (!info.exists() && !info.isSymLink())
        return Load::Missing;
    // Only a plain file is read: a pipe or device in its place would block or never end.
    if (!info.isFile())
        return Load::Unreadable;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return Load::Unreadable;
    // Only the bytes the file holds are read; a file over the limit is damaged unread.
    if (f.size() > maxHiveBytes)
        return Load::Damaged;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Load::Unreadable;
    // An empty file is a hive without keys, not a damaged one, so a change replaces it without
    // keeping a copy.
    if (bytes.isEmpty())
        return Load::Ok;
    // The size is tested again because the file may have grown after the first test.
    if (bytes.size() > maxHiveBytes || !parseHive(bytes, hive)) {
        hive->clear();
        return Load::Damaged;
    }
    return Load::Ok;
}

// Moves a damaged hive aside, so the change that replaces it loses nothing for good.
bool keepDamaged(const QString &file)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    QString aside = file + QStringLiteral(".damaged-") + stamp;
    // QFile::rename() does not overwrite, so a name already taken gets "-1", then "-2" and so on.
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = file + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    return QFile::rename(file, aside);
}

bool inGroup(uint gid)
{
    // The list from getgroups() need not include the effective group, so that one is compared
    // separately.
    if (gid == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(count);
    // A failure gives -1, the loop is then skipped, and the answer is false.
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[i] == gid)
            return true;
    }
    return false;
}

// The permission bits as they apply to this user. The superuser passes the system's own
// checks everywhere, so the bits are read directly: a read-only hive stays read-only for all.
bool bitsAllowWrite(const QFileInfo &info)
{
    const QFileDevice::Permissions p = info.permissions();
    // The first class that fits decides alone, as in the system's own check: with r--rw-r-- the
    // owner is refused even as a member of the group.
    if (info.ownerId() == geteuid())
        return p.testFlag(QFileDevice::WriteOwner);
    if (inGroup(info.groupId()))
        return p.testFlag(QFileDevice::WriteGroup);
    return p.testFlag(QFileDevice::WriteOther);
}

// One locked read-modify-write of a hive; the file is saved only when `edit` changed it.
long changeHive(const QString &file, const QString &rootName, const std::function<long(Hive &, bool *)> &edit)
{
    // The lock file lies beside the hive, so the folder must exist before the lock can be taken.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return ERROR_ACCESS_DENIED;
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs))
        return lock.error() == QLockFile::PermissionError ? ERROR_ACCESS_DENIED : ERROR_REGISTRY_IO_FAILED;
    // Loading waits until the lock is held, so the edit starts from the last saved state. The lock
    // is released by its destructor on every return below.
    Hive hive;
    const Load state = loadHive(file, &hive);
    if (state == Load::Unreadable)
        return ERROR_REGISTRY_IO_FAILED;
    bool changed = false;
    const long status = edit(hive, &changed);
    // Returning here drops whatever the edit did in memory and leaves the file untouched, even a
    // damaged one.
    if (status != ERROR_SUCCESS || !changed)
        return status;
    const QByteArray bytes = serializeHive(rootName, hive);
    // Never written larger than a reading accepts: the next start would find it damaged.
    if (bytes.size() > maxHiveBytes)
        return ERROR_REGISTRY_QUOTA_LIMIT;
    if (state == Load::Damaged && !keepDamaged(file))
        return ERROR_REGISTRY_IO_FAILED;
    if (!saveText(file, bytes))
        return ERROR_REGISTRY_IO_FAILED;
    return ERROR_SUCCESS;
}
} // namespace

RegistryStore::RegistryStore(const QString &userFolder, const QString &machineFolder)
    : m_userFolder(userFolder)
    , m_machineFolder(machineFolder)
{
}

QString RegistryStore::userFolderFor(const QString &appFolder)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(appFolder);
}

QString RegistryStore::machineFolder()
{
    const QString folder = qEnvironmentVariable("KESTRAVA_REGISTRY_MACHINE");
    return folder.isEmpty() ? QStringLiteral("/var/lib/kestrava/registry") : folder;
}

QString RegistryStore::hiveFile(Handle root) const
{
    if (!isRoot(root))
        return QString();
    // For example, 0x80000001 gives HKEY_CURRENT_USER.hive in the user's folder.
    const QString &folder = root == HKEY_CURRENT_USER ? m_userFolder : m_machineFolder;
    return QDir(folder).filePath(QLatin1String(rootNames[root - HKEY_CLASSES_ROOT]) + QStringLiteral(".hive"));
}

bool RegistryStore::mayWrite(Handle root) const
{
    const QString file = hiveFile(root);
    if (file.isEmpty())
        return false;
    const QFileInfo hive(file);
    // The file's own bits are not enough: the save replaces the file and the lock is created
    // beside it, so the folder is tested below as well.
    if (hive.exists() && !bitsAllowWrite(hive))
        return false;
    // A missing folder is made inside the nearest one that exists.
    QString folder = hive.absolutePath();
    // If only /var/lib exists of /var/lib/kestrava/registry, two steps up reach it and its bits
    // decide. The walk fails at something that is not a folder, or at the top, where the parent is
    // the folder itself.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (QFileInfo::exists(folder) || parent == folder)
            return false;
        folder = parent;
    }
    return bitsAllowWrite(QFileInfo(folder));
}

bool RegistryStore::resolve(Handle handle, OpenKey *key) const
{
    // A root's rights are worked out on every call, while an opened handle keeps those granted at
    // its opening. The changing methods therefore also ask mayWrite() again.
    if (isRoot(handle)) {
        *key = OpenKey { handle, QString(), mayWrite(handle) ? KEY_ALL_ACCESS : KEY_READ };
        return true;
    }
    const auto it = m_open.constFind(handle);
    if (it == m_open.cend())
        return false;
    *key = *it;
    return true;
}

Handle RegistryStore::remember(const OpenKey &key)
{
    // Skips 0, numbers still in use and everything from HKEY_CLASSES_ROOT up, so a handle is never
    // mistaken for a root. After 0x7FFFFFFF the count starts again at 1, and only then can closed
    // numbers return.
    while (m_next == 0 || isRoot(m_next) || m_next >= HKEY_CLASSES_ROOT || m_open.contains(m_next))
        m_next = m_next >= HKEY_CLASSES_ROOT ? 1 : m_next + 1;
    const Handle handle = m_next++;
    m_open.insert(handle, key);
    return handle;
}

long RegistryStore::createKey(Handle parent, const QString &subKey, Handle *key)
{
    OpenKey base;
    if (!key || !resolve(parent, &base))
        return ERROR_INVALID_HANDLE;
    QStringList parts;
    if (const long status = splitKeyPath(subKey, &parts); status != ERROR_SUCCESS)
        return status;
    // Required even when the key already exists, since the call may create it and grants all
    // access.
    if (!(base.granted & KEY_CREATE_SUB_KEY) || !mayWrite(base.root))
        return ERROR_ACCESS_DENIED;
    const long status = changeHive(
        hiveFile(base.root), QLatin1String(rootNames[base.root - HKEY_CLASSES_ROOT]), [&](Hive &hive, bool *changed) {
            // The file may have been replaced or damaged since the parent was opened; without this
            // test, addKey() would quietly bring the parent back.
            if (!base.path.isEmpty() && !hive.contains(base.path))
                return ERROR_FILE_NOT_FOUND;
            // Starts from the stored spelling, not the folded path in the handle. A root needs an
            // empty list, because splitting "" would give one empty component.
            QStringList full
                = base.path.isEmpty() ? QStringList() : hive.value(base.path).path.split(QLatin1Char('\\'));
            full += parts;
            *changed = addKey(hive, full);
            return ERROR_SUCCESS;
        });
    if (status != ERROR_SUCCESS)
        return status;
    *key = remember(OpenKey { base.root, joinPath(base.path, fold(parts.join(QLatin1Char('\\')))), KEY_ALL_ACCESS });
    return ERROR_SUCCESS;
}

long RegistryStore::openKey(Handle parent, const QString &subKey, quint32 access, Handle *key)
{
    OpenKey base;
    if (!key || !resolve(parent, &base))
        return ERROR_INVALID_HANDLE;
    QStringList parts;
    if (const long status = splitKeyPath(subKey, &parts); status != ERROR_SUCCESS)
        return status;
    Hive hive;
    if (loadHive(hiveFile(base.root), &hive) == Load::Unreadable)
        return ERROR_ACCESS_DENIED;
    const QString path = joinPath(base.path, fold(parts.join(QLatin1Char('\\'))));
    // After a missing or damaged file the hive is empty, so a root still opens and a key below it
    // is not found.
    if (!path.isEmpty() && !hive.contains(path))
        return ERROR_FILE_NOT_FOUND;
    // Rights come from the request and the hive's permissions, not from the parent handle.
    quint32 granted = access;
    if (access & MAXIMUM_ALLOWED)
        granted = mayWrite(base.root) ? KEY_ALL_ACCESS : KEY_READ;
    else if ((access & writeRights) && !mayWrite(base.root))
        return ERROR_ACCESS_DENIED;
    *key = remember(OpenKey { base.root, path, granted });
    return ERROR_SUCCESS;
}

long RegistryStore::queryValue(Handle key, const QString &name, quint32 *type, char *data, quint32 *size)
{
    OpenKey open;
    if (!resolve(key, &open))
        return ERROR_INVALID_HANDLE;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    if (!(open.granted & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    Hive hive;
    if (loadHive(hiveFile(open.root), &hive) == Load::Unreadable)
        return ERROR_ACCESS_DENIED;
    if (!open.path.isEmpty() && !hive.contains(open.path))
        return ERROR_FILE_NOT_FOUND;
    // A root without stored values has no entry; value() then gives an empty key and the search
    // below finds nothing. The copy also keeps the iterator valid.
    const QMap<QString, Value> values = hive.value(open.path).values;
    const auto it = values.constFind(fold(name));
    if (it == values.cend())
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = it->type;
    const quint32 needed = static_cast<quint32>(it->data.size());
    // Without a size the call only tells whether the value exists, and its type.
    if (!size)
        return ERROR_SUCCESS;
    // With 6 bytes stored and room for 4, *size becomes 6 and the caller can retry with a larger
    // buffer; the type has been set already.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed > 0)
        memcpy(data, it->data.constData(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

long RegistryStore::setValue(Handle key, const QString &name, quint32 type, const QByteArray &data)
{
    OpenKey open;
    if (!resolve(key, &open))
        return ERROR_INVALID_HANDLE;
    if (name.size() > maxValueNameLength || data.size() > maxValueBytes)
        return ERROR_INVALID_PARAMETER;
    if (!(open.granted & KEY_SET_VALUE) || !mayWrite(open.root))
        return ERROR_ACCESS_DENIED;
    return changeHive(
        hiveFile(open.root), QLatin1String(rootNames[open.root - HKEY_CLASSES_ROOT]), [&](Hive &hive, bool *changed) {
            if (!open.path.isEmpty() && !hive.contains(open.path))
                return ERROR_FILE_NOT_FOUND;
            // The test above leaves only a root to be added by this lookup.
            Key &target = hive[open.path];
            // Names differing only in case share one entry, so writing "SIZE" over "Size" replaces
            // it and counts as a change of spelling.
            Value &value = target.values[fold(name)];
            // Writing what is already stored leaves the file as it is.
            *changed = value.name != name || value.type != type || value.data != data;
            value = Value { name, type, data };
            return ERROR_SUCCESS;
        });
}

long RegistryStore::deleteValue(Handle key, const QString &name)
{
    OpenKey open;
    if (!resolve(key, &open))
        return ERROR_INVALID_HANDLE;
    if (!(open.granted & KEY_SET_VALUE) || !mayWrite(open.root))
        return ERROR_ACCESS_DENIED;
    return changeHive(
        hiveFile(open.root), QLatin1String(rootNames[open.root - HKEY_CLASSES_ROOT]), [&](Hive &hive, bool *changed) {
            if (!open.path.isEmpty() && !hive.contains(open.path))
                return ERROR_FILE_NOT_FOUND;
            *changed = hive[open.path].values.remove(fold(name)) > 0;
            // A value that is not there is an error, and changeHive() then saves nothing.
            return *changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
        });
}

long RegistryStore::closeKey(Handle key)
{
    // Roots are not in the table, so closing one does nothing and it stays usable. Closing an
    // opened handle twice gives ERROR_INVALID_HANDLE the second time.
    if (isRoot(key))
        return ERROR_SUCCESS;
    return m_open.remove(key) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
