#pragma once

#include <QString>
#include <QVariant>

class RegistryStore;

// The program's registry: HKEY_CURRENT_USER beside the settings, the other roots in the
// machine-wide folder (KESTRAVA_REGISTRY_MACHINE when set). Made on first use.
RegistryStore &programRegistry();

// Registry routines that address a key by a path text: a root name spelled exactly
// ("HKEY_LOCAL_MACHINE"), then "\" and the key path. Failures are only seen in the answers.
namespace Module_REG {
// Stores the embedded browser's emulation value for this program's executable, writing only
// when the stored value differs; a name that is not IE7 to IE10 removes the value.
void SetBrowserEmulation(const QString &versionName, bool forced);
// Creates the key where missing and writes a REG_DWORD; false when either step fails.
bool SetDWORDValue(const QString &path, const QString &valueName, qint32 value);
// The value as a qint32; "" when the key or the value cannot be read; an empty QVariant
// when the path names no root.
QVariant GetDWORDValue(const QString &path, const QString &valueName);
// The root's handle; 0 for a text that is none of the seven root names.
qint32 GetMainKeyHandle(const QString &rootName);
// Splits the root off `path`, which keeps the key path below it; root 0 and `path`
// unchanged when the text does not begin with "HKEY_" or ends with "\".
void ParseKey(QString &path, qint32 &root);
void DeleteValue(qint32 root, const QString &subKey, const QString &valueName);

// Where the emulation value lives, and its name for this program.
QString browserEmulationKey();
QString browserEmulationValueName();
} // namespace Module_REG
