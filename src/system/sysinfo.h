#pragma once

#include <QString>

#include <functional>

class RegistryStore;

// Reads one registry value as text: `KeyName` is the key path below the root `KeyRoot`,
// `SubKeyRef` the value name. A REG_SZ gives its text up to the first NUL, a REG_DWORD its
// number in decimal; another type leaves `KeyVal` as it was. False, with `KeyVal` = "", when
// the key cannot be opened or the value is missing or longer than 1024 bytes.
bool GetKeyValue(
    RegistryStore &registry, qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

// What starting the system-information program touches outside the registry.
struct SysInfoActions
{
    std::function<bool(const QString &path)> fileExists;
    // Starts the program at `path`, detached and without a shell; false when it did not start.
    std::function<bool(const QString &path)> startProgram;
};
SysInfoActions realSysInfoActions();

// Starts the program that HKEY_LOCAL_MACHINE names for system information: its "PATH", or
// else "MSINFO32.EXE" in the folder of "Shared Tools Location"; false when neither starts.
bool startSystemInformation(RegistryStore &registry, const SysInfoActions &actions);
