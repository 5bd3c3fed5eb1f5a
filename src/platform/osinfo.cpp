#include "platform/osinfo.h"

#include <QFile>

#include <sys/utsname.h>

namespace {
// os-release is a few hundred bytes; a larger file is not one.
constexpr qint64 maxOsReleaseSize = 64 * 1024;

// One shell-style value: quotes removed, backslash escapes resolved as the shell does (inside
// double quotes only before $ " \ and `, inside single quotes never).
QString unquote(const QByteArray &value)
{
    QByteArray out;
    char quote = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                out += c;
        } else if (c == '\\' && i + 1 < value.size()
            && (quote == 0 || QByteArray("$\"\\`").contains(value.at(i + 1)))) {
            out += value.at(++i);
        } else if (quote == 0 && (c == '"' || c == '\'')) {
            quote = c;
        } else if (quote == '"' && c == '"') {
            quote = 0;
        } else {
            out += c;
        }
    }
    return QString::fromUtf8(out);
}
} // namespace

namespace OsInfo {
QStringList defaultOsReleasePaths()
{
    return { QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release") };
}

QString prettyNameOf(const QByteArray &osRelease)
{
    QString name;
    for (const QByteArray &rawLine : osRelease.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith("PRETTY_NAME="))
            name = unquote(line.mid(qsizetype(sizeof("PRETTY_NAME=") - 1))); // the last assignment holds
    }
    return name.trimmed();
}

QString osReleasePrettyName(const QStringList &paths)
{
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return prettyNameOf(file.read(maxOsReleaseSize));
    }
    return {};
}

KernelInfo kernel()
{
    utsname names {};
    if (::uname(&names) != 0)
        return {};
    return { QString::fromUtf8(names.sysname), QString::fromUtf8(names.release), QString::fromUtf8(names.machine) };
}

QString systemFolder()
{
    return {};
}

std::optional<VS_FIXEDFILEINFO> fileProductVersion(const QString &)
{
    return std::nullopt;
}
} // namespace OsInfo
