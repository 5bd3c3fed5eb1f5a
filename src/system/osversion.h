#pragma once

#include "platform/osinfo.h"

#include <QString>

#include <optional>

// The operating-system description and address width, and the routines they rest on.
//
// The description of this system is its own: the distribution's PRETTY_NAME and the kernel.
// The Windows version tables are kept as a pure function over a version record, for a
// provider that supplies Windows version fields; this system's provider supplies none.

namespace OsVersion {
// The Windows system folder, without a trailing backslash; filled by GetSystemFolders.
inline QString SystemDir;
// The product version of the last file ReadFileVersion read ("6.1.7601.24545"); a failed
// read leaves it as it was.
inline QString ProdVer;
} // namespace OsVersion

// The fields of the version query that the tables read.
struct OSVERSIONINFOEX
{
    quint32 dwMajorVersion = 0;
    quint32 dwMinorVersion = 0;
    quint32 dwBuildNumber = 0;
    quint32 dwPlatformId = 0; // 1 the Windows 95 family, 2 the NT family
    QString szCSDVersion; // only its second character is read
    quint16 wServicePackMajor = 0;
    quint16 wServicePackMinor = 0;
    quint16 wSuiteMask = 0;
    quint8 wProductType = 0; // 1 workstation, 2 domain controller, 3 server
};

// What a provider supplied; a missing field is a source that failed.
struct OsVersionRecord
{
    // kernel32.dll of the system folder; none when the file or its version resource is missing.
    std::optional<VS_FIXEDFILEINFO> systemFileVersion;
    // None when the version query failed: the tables then read zeros.
    std::optional<OSVERSIONINFOEX> versionInfo;
    // The product kind of the product-info query; none when it failed.
    std::optional<quint32> productKind;
};

// The four product-version numbers joined by ".": major, minor, build, revision.
QString productVersionText(const VS_FIXEDFILEINFO &info);
// The edition of a product kind; empty for a kind that is not listed.
QString editionText(std::optional<quint32> productKind);
// The Windows description of a version record: the system file's version from 6.3 on, else
// the name from the version query with service pack and " [Version: major.minor.build]".
QString describeVersionRecord(const OsVersionRecord &record);

// PRETTY_NAME & " [" & kernel & " " & release & "]", or the kernel and release alone without
// a PRETTY_NAME; never empty.
QString describeRunningSystem(const QString &prettyName, const QString &kernelName, const QString &kernelRelease);
// "64" or "32" for a uname machine name, seen from a program whose pointers are `pointerSize`
// bytes wide: a 64-bit program means a 64-bit system, whatever the machine name says.
QString addressWidthOfMachine(const QString &machine, int pointerSize);

// The running system's description. The detail flag is always 1 and changes nothing.
QString GetOSVersion(qint16 detail = 1);
// "64" or "32": the running system's address width.
QString GetOSAddressWidth();
// Fills OsVersion::SystemDir; empty here, where there is no Windows system folder.
void GetSystemFolders();
// True when `path` names an existing file (a folder is no file).
bool FileExists(const QString &path);
// Fills OsVersion::ProdVer from the file's version resource. Files here carry none, so it
// keeps its value; no message is shown.
void ReadFileVersion(const QString &path);

// The text stored as 操作系统 at start-up: the description & "[" & the width & "位]".
QString operatingSystemText();
