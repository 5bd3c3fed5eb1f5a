#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The registry: a small store of keys and typed values, one hive file per root.
// HKEY_CURRENT_USER lives in the user's config folder; the other roots live in one
// machine-wide folder that only an administrator may write. Key paths below a root are
// compared without regard to letter case, and so are value names. Every call answers with
// the platform's status numbers and never throws.
//
// A hive file is read afresh by every call, and a change is a locked read-modify-write saved
// atomically, so several stores (in one program or in two running copies) never lose each
// other's writes. A hive file that cannot be parsed, or is over 16 MiB, reads as empty;
// before a change replaces it, the damaged file is kept beside it under the name
// "<hive>.damaged-<time>". A change that would make the hive file larger than that is refused
// with ERROR_REGISTRY_QUOTA_LIMIT, and the hive stays as it was.
namespace Reg {
using Handle = quint32;

// The roots, by the platform's handles.
inline constexpr Handle HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr Handle HKEY_CURRENT_USER = 0x80000001u;
inline constexpr Handle HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr Handle HKEY_USERS = 0x80000003u;
inline constexpr Handle HKEY_PERFORMANCE_DATA = 0x80000004u;
inline constexpr Handle HKEY_CURRENT_CONFIG = 0x80000005u;
inline constexpr Handle HKEY_DYN_DATA = 0x80000006u;

// Value types.
inline constexpr quint32 REG_NONE = 0;
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_EXPAND_SZ = 2;
inline constexpr quint32 REG_BINARY = 3;
inline constexpr quint32 REG_DWORD = 4;

// Access rights.
inline constexpr quint32 KEY_QUERY_VALUE = 0x0001;
inline constexpr quint32 KEY_SET_VALUE = 0x0002;
inline constexpr quint32 KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr quint32 KEY_READ = 0x20019;
inline constexpr quint32 KEY_WRITE = 0x20006;
inline constexpr quint32 KEY_ALL_ACCESS = 0xF003F;
inline constexpr quint32 MAXIMUM_ALLOWED = 0x02000000;

// Status numbers.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_BAD_PATHNAME = 161;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_REGISTRY_QUOTA_LIMIT = 613;
inline constexpr long ERROR_REGISTRY_IO_FAILED = 1016;
} // namespace Reg

class RegistryStore
{
public:
    // userFolder holds the HKEY_CURRENT_USER hive, machineFolder the other six.
    RegistryStore(const QString &userFolder, const QString &machineFolder);

    // $XDG_CONFIG_HOME/<appFolder> (the user's config folder when XDG_CONFIG_HOME is unset).
    static QString userFolderFor(const QString &appFolder);
    // KESTRAVA_REGISTRY_MACHINE when set, otherwise /var/lib/kestrava/registry.
    static QString machineFolder();

    // Opens the key below `parent` (a root or an open key), creating every missing key along
    // the path, with all access; refused with ERROR_ACCESS_DENIED where the hive is read-only.
    long createKey(Reg::Handle parent, const QString &subKey, Reg::Handle *key);
    // Opens an existing key; write rights on a read-only hive are refused. MAXIMUM_ALLOWED
    // grants reading, and writing where the hive may be written.
    long openKey(Reg::Handle parent, const QString &subKey, quint32 access, Reg::Handle *key);
    // Copies the value's data into `data` (room for *size bytes; null only asks the size).
    // On return *type is the value's type and *size the bytes it needs; ERROR_MORE_DATA when
    // they do not fit, and then nothing is copied.
    long queryValue(Reg::Handle key, const QString &name, quint32 *type, char *data, quint32 *size);
    long setValue(Reg::Handle key, const QString &name, quint32 type, const QByteArray &data);
    long deleteValue(Reg::Handle key, const QString &name);
    long closeKey(Reg::Handle key);

    // The hive file of a root; empty for a handle that is no root.
    QString hiveFile(Reg::Handle root) const;
    // Whether changes to the root's hive are allowed, as the folder's and file's permission
    // bits say for this user (the same answer for the superuser as for anyone else).
    bool mayWrite(Reg::Handle root) const;

private:
    struct OpenKey
    {
        Reg::Handle root = 0;
        QString path; // folded, components joined by "\"
        quint32 granted = 0;
    };
    bool resolve(Reg::Handle handle, OpenKey *key) const;
    Reg::Handle remember(const OpenKey &key);

    QString m_userFolder;
    QString m_machineFolder;
    QHash<Reg::Handle, OpenKey> m_open;
    Reg::Handle m_next = 1;
};
