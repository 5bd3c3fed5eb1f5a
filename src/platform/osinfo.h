#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the running system says about itself: the distribution's os-release, the kernel
// (uname), and the version services a Windows system would offer, which this one lacks.

// The product version of a file's fixed version block: major and minor in the high and low
// 16 bits of the most significant word, build and revision in those of the least.
struct VS_FIXEDFILEINFO
{
    quint32 productVersionMS = 0;
    quint32 productVersionLS = 0;
};

struct KernelInfo
{
    QString sysname; // "Linux"
    QString release; // "6.1.0-18-amd64"
    QString machine; // "x86_64"
};

namespace OsInfo {
// The os-release files in the order of os-release(5): the first that exists is used alone.
QStringList defaultOsReleasePaths();
// PRETTY_NAME of the first existing file of `paths`; empty when none exists, the file
// cannot be read or it names no PRETTY_NAME.
QString osReleasePrettyName(const QStringList &paths = defaultOsReleasePaths());
// PRETTY_NAME of os-release text (shell-style assignments, quotes and escapes).
QString prettyNameOf(const QByteArray &osRelease);

// The running kernel; empty fields when uname fails.
KernelInfo kernel();

// The Windows system folder; this system has none, so empty.
QString systemFolder();
// The fixed version block of a file's version resource. Files here carry no version
// resource, so none.
std::optional<VS_FIXEDFILEINFO> fileProductVersion(const QString &path);
} // namespace OsInfo
