/*
 * Builds display texts for operating systems along two separate paths. describeVersionRecord names
 * a Windows system from recorded version fields, narrowing down by platform, major and minor
 * number and then by suite or edition. GetOSVersion and GetOSAddressWidth instead describe the
 * running system from what OsInfo reports, and operatingSystemText joins the two. GetSystemFolders
 * and ReadFileVersion return nothing: they leave their results in OsVersion, where later readers
 * find them.
 */
#include "system/osversion.h"

#include <QFileInfo>

namespace {
// Chooses by the minor number alone; the letter that marks a later release is the second character
// of szCSDVersion. With minor 10, " A" gives "Windows 98 SE".
QString windows95Name(const OSVERSIONINFOEX &info)
{
    // A text shorter than two characters yields a null character, which equals none of the letters
    // and so selects the plain name.
    const QChar second = info.szCSDVersion.size() > 1 ? info.szCSDVersion.at(1) : QChar();
    switch (info.dwMinorVersion) {
    case 0:
        return second == u'C' || second == u'B' ? QStringLiteral("Windows 95 OSR2") : QStringLiteral("Windows 95");
    case 10:
        return second == u'A' ? QStringLiteral("Windows 98 SE") : QStringLiteral("Windows 98");
    case 90:
        return QStringLiteral("Windows Millennium Edition");
    default:
        return {};
    }
}

// The suite mask is compared whole: a mask with further flags takes the last row.
QString windows5Name(const OSVERSIONINFOEX &info)
{
    const quint16 suite = info.wSuiteMask;
    switch (info.dwMinorVersion) {
    case 0:
        // A mask of 0x82 equals neither 2 nor 0x80 and therefore gives plain "Windows 2000".
        if (suite == 2)
            return QStringLiteral("Windows 2000 Advanced");
        if (suite == 0x80)
            return QStringLiteral("Windows 2000 Data center");
        return QStringLiteral("Windows 2000");
    case 1:
        if (suite == 0)
            return QStringLiteral("Windows XP Professional");
        if (suite == 0x200)
            return QStringLiteral("Windows XP Home");
        return QStringLiteral("Windows XP");
    case 2:
        switch (suite) {
        case 0:
            return QStringLiteral("Windows Server 2003 Standard");
        case 2:
            return QStringLiteral("Windows Server 2003 Enterprise");
        case 0x80:
            return QStringLiteral("Windows Server 2003 Data center");
        case 0x112:
            return QStringLiteral("Windows Server 2003 R2 Enterprise");
        case 0x400:
            return QStringLiteral("Windows Server 2003 Web Edition");
        default:
            return QStringLiteral("Windows Server 2003");
        }
    default:
        return {};
    }
}

QString windows6Name(const OSVERSIONINFOEX &info, std::optional<quint32> productKind)
{
    // Types 2 and 3 are the server ones; any other value, 0 included, gets the desktop name.
    const bool server = info.wProductType == 2 || info.wProductType == 3;
    const QString edition = editionText(productKind);
    // Each prefix ends in a blank for the edition to follow, and keeps it when the edition is
    // empty. Only minors 0 to 2 distinguish servers; an unlisted minor still gets a name here,
    // unlike in windows5Name.
    switch (info.dwMinorVersion) {
    case 0:
        return (server ? QStringLiteral("Windows Server 2008 ") : QStringLiteral("Windows Vista ")) + edition;
    case 1:
        return (server ? QStringLiteral("Windows Server 2008 R2 ") : QStringLiteral("Windows 7 ")) + edition;
    case 2:
        return (server ? QStringLiteral("Windows Server 2012 ") : QStringLiteral("Windows 8 ")) + edition;
    case 3:
        return QStringLiteral("Windows 8.1 ") + edition;
    case 4:
        return QStringLiteral("Windows 10 ") + edition;
    default:
        return QStringLiteral("未知系统 ") + edition;
    }
}

QString ntName(const OSVERSIONINFOEX &info, std::optional<quint32> productKind)
{
    // For majors 3 and 4 the minor number is not looked at. A major without a row gives an empty
    // name, and the final text then consists of the version suffix alone.
    switch (info.dwMajorVersion) {
    case 3:
        return QStringLiteral("Windows NT 3.51");
    case 4:
        return QStringLiteral("Windows NT 4.0");
    case 5:
        return windows5Name(info);
    case 6:
        return windows6Name(info, productKind);
    default:
        return {};
    }
}
} // namespace

QString productVersionText(const VS_FIXEDFILEINFO &info)
{
    // Each 32-bit half packs two numbers, the first in its upper 16 bits. MS 0x00060003 and LS
    // 0x25800000 give "6.3.9600.0".
    return QStringLiteral("%1.%2.%3.%4")
        .arg(info.productVersionMS >> 16)
        .arg(info.productVersionMS & 0xFFFF)
        .arg(info.productVersionLS >> 16)
        .arg(info.productVersionLS & 0xFFFF);
}

// An absent kind and kind 0 differ: the first gives an empty text, the second "An unknown
// product". Codes without a row, such as 0x0B, also give an empty text.
QString editionText(std::optional<quint32> productKind)
{
    if (!productKind)
        return {};
    switch (*productKind) {
    case 0x00:
        return QStringLiteral("An unknown product");
    case 0x01:
        return QStringLiteral("Ultimate Edition");
    case 0x02:
        return QStringLiteral("Home Basic Edition");
    case 0x03:
        return QStringLiteral("Home Premium Edition");
    case 0x04:
        return QStringLiteral("Enterprise Edition");
    case 0x05:
        return QStringLiteral("Home Basic Edition (N)");
    case 0x06:
        return QStringLiteral("Business Edition");
    case 0x07:
        return QStringLiteral("Server Standard Edition (full installation)");
    case 0x08:
        return QStringLiteral("Server Datacenter Edition (full installation)");
    case 0x09:
        return QStringLiteral("Small Business Server");
    case 0x0A:
        return QStringLiteral("Server Enterprise Edition (full installation)");
    case 0x0C:
        return QStringLiteral("Server Datacenter Edition (core installation)");
    case 0x0D:
        return QStringLiteral("Server Standard Edition (core installation)");
    case 0x0E:
        return QStringLiteral("Server Enterprise Edition (core installation)");
    case 0x0F:
        return QStringLiteral("Server Enterprise Edition for Itanium-based Systems");
    case 0x10:
        return QStringLiteral("Business Edition (N)");
    case 0x11:
        return QStringLiteral("Web Server Edition");
    case 0x12:
        return QStringLiteral("Cluster Server Edition");
    case 0x13:
        return QStringLiteral("Home Server Edition");
    case 0x14:
        return QStringLiteral("Storage Server Express Edition");
    case 0x15:
        return QStringLiteral("Storage Server Standard Edition");
    case 0x16:
        return QStringLiteral("Storage Server Workgroup Edition");
    case 0x17:
        return QStringLiteral("Storage Server Enterprise Edition");
    case 0x18:
        return QStringLiteral("Server for Small Business Edition");
    case 0x19:
        return QStringLiteral("Small Business Server Premium Edition");
    case 0x1A:
        return QStringLiteral("Home Premium Edition (N)");
    case 0x1B:
        return QStringLiteral("Enterprise Edition (N)");
    case 0x1C:
        return QStringLiteral("Ultimate Edition (N)");
    case 0xABCDABCD:
        return QStringLiteral("Not activated product");
    default:
        return {};
    }
}

QString describeVersionRecord(const OsVersionRecord &record)
{
    // From 6.3 on the version query no longer tells the truth; the system file does.
    if (record.systemFileVersion) {
        const quint32 major = record.systemFileVersion->productVersionMS >> 16;
        const quint32 minor = record.systemFileVersion->productVersionMS & 0xFFFF;
        const QString version = productVersionText(*record.systemFileVersion);
        // Returning here skips the edition and service pack. A file version of 10.0.10240.0 reads
        // "Windows 10.0.10240.0", and 6.3.9600.0 takes the next case as "Windows 8.1
        // [6.3.9600.0]". Anything below 6.3 falls through to the version query's fields.
        if (major > 6)
            return QStringLiteral("Windows ") + version;
        if (major == 6 && minor >= 3)
            return QStringLiteral("Windows 8.1 [") + version + u']';
    }

    // Without a query answer a default record stands in, so the code below needs no further test
    // for absence.
    const OSVERSIONINFOEX info = record.versionInfo.value_or(OSVERSIONINFOEX {});
    QString name;
    switch (info.dwPlatformId) {
    case 0:
        name = QStringLiteral("DOS");
        break;
    case 1:
        name = windows95Name(info);
        break;
    case 2:
        name = ntName(info, record.productKind);
        break;
    default:
        name = QStringLiteral("Unknown System Version!");
        break;
    }

    // Restricted to platform 2 with major 5 or 6. Pack 1 with minor 0 appends " Service Pack 1",
    // pack 2 with minor 3 appends " Service Pack 2.3".
    if (info.dwPlatformId == 2 && (info.dwMajorVersion == 5 || info.dwMajorVersion == 6)
        && info.wServicePackMajor > 0) {
        name += QStringLiteral(" Service Pack ") + QString::number(info.wServicePackMajor);
        if (info.wServicePackMinor > 0)
            name += u'.' + QString::number(info.wServicePackMinor);
    }

    // Added even to an empty name, so an unrecognised system still shows its numbers, for example
    // " [Version: 5.7.100]".
    return name
        + QStringLiteral(" [Version: %1.%2.%3]")
              .arg(info.dwMajorVersion)
              .arg(info.dwMinorVersion)
              .arg(info.dwBuildNumber);
}

// All three texts are trimmed, and one of blanks only counts as missing. "Linux" and "6.1.0" make
// "Linux 6.1.0", which goes in brackets after the system's name, or stands alone when there is no
// name.
QString describeRunningSystem(const QString &prettyName, const QString &kernelName, const QString &kernelRelease)
{
    QString kernel = kernelName.trimmed().isEmpty() ? QStringLiteral("Linux") : kernelName.trimmed();
    if (!kernelRelease.trimmed().isEmpty())
        kernel += u' ' + kernelRelease.trimmed();
    if (prettyName.trimmed().isEmpty())
        return kernel;
    return prettyName.trimmed() + QStringLiteral(" [") + kernel + u']';
}

QString addressWidthOfMachine(const QString &machine, int pointerSize)
{
    // A 64-bit program runs only on a 64-bit system, even where a 32-bit personality (setarch
    // i686) makes uname name a 32-bit machine; a 32-bit one is taken at the machine's word.
    if (pointerSize >= 8)
        return QStringLiteral("64");
    // Reached only with pointers under 8 bytes. Names such as "x86_64" and "aarch64" carry the
    // digits; s390x and alpha are 64-bit machines whose names do not, so they are matched whole.
    // "i686" gives 32.
    const bool wide = machine.contains(QLatin1String("64")) || machine == QLatin1String("s390x")
        || machine == QLatin1String("alpha");
    return wide ? QStringLiteral("64") : QStringLiteral("32");
}

// The argument is unnamed and has no effect on the answer; the 1 passed by operatingSystemText is
// as good as any other number.
QString GetOSVersion(qint16)
{
    const KernelInfo kernel = OsInfo::kernel();
    return describeRunningSystem(OsInfo::osReleasePrettyName(), kernel.sysname, kernel.release);
}

QString GetOSAddressWidth()
{
    // The pointer size is that of this build, fixed when it is compiled, while the machine name is
    // asked for at run time.
    return addressWidthOfMachine(OsInfo::kernel().machine, QT_POINTER_SIZE);
}

void GetSystemFolders()
{
    OsVersion::SystemDir = OsInfo::systemFolder();
}

bool FileExists(const QString &path)
{
    // A directory answers false, and a symbolic link is judged by what it points to.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void ReadFileVersion(const QString &path)
{
    // When the file yields no version, ProdVer keeps its previous text, so a caller cannot tell
    // from it alone that this read failed.
    if (const std::optional<VS_FIXEDFILEINFO> info = OsInfo::fileProductVersion(path))
        OsVersion::ProdVer = productVersionText(*info);
}

QString operatingSystemText()
{
    // The width follows without a blank, as in "Linux 6.1.0[64位]".
    return GetOSVersion(1) + u'[' + GetOSAddressWidth() + QStringLiteral("位]");
}
