/*
 * Looks up single registry values as text and uses them to find and start a system-information
 * program. The launcher reads the registry through GetKeyValue alone and reaches the disk and new
 * processes only through the two functions in SysInfoActions, so a caller can replace both.
 */
#include "system/sysinfo.h"

#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <cstring>

bool GetKeyValue(
    RegistryStore &registry, qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    Reg::Handle key = 0;
    if (registry.openKey(static_cast<Reg::Handle>(KeyRoot), KeyName, Reg::KEY_READ, &key) != Reg::ERROR_SUCCESS) {
        KeyVal = QString();
        return false;
    }
    char buffer[1024] = {};
    quint32 type = 0;
    quint32 size = sizeof buffer;
    const long status = registry.queryValue(key, SubKeyRef, &type, buffer, &size);
    // Closed before the status is looked at, so a failed read releases the key too.
    registry.closeKey(key);
    if (status != Reg::ERROR_SUCCESS) {
        KeyVal = QString();
        return false;
    }
    const QByteArray data(buffer, size);
    if (type == Reg::REG_SZ) {
        // The text ends at the first NUL; data without one is taken whole.
        const qsizetype end = data.indexOf('\0');
        KeyVal = QString::fromUtf8(end < 0 ? data : data.left(end));
    } else if (type == Reg::REG_DWORD) {
        // The four bytes are the number; a shorter value is padded with zero bytes.
        char bytes[4] = {};
        memcpy(bytes, data.constData(), qMin<qsizetype>(data.size(), 4));
        // The first byte is the lowest: stored bytes 01 02 are padded to 01 02 00 00 and give
        // "513".
        KeyVal = QString::number(qFromLittleEndian<quint32>(bytes));
    }
    return true;
}

SysInfoActions realSysInfoActions()
{
    return SysInfoActions {
        [](const QString &path) { return QFileInfo(path).isFile(); },
        [](const QString &path) { return !path.isEmpty() && QProcess::startDetached(path, {}); },
    };
}

bool startSystemInformation(RegistryStore &registry, const SysInfoActions &actions)
{
    QString path;
    // The folder below is tried only when PATH cannot be read. A PATH that was read settles the
    // result, even if its program does not start.
    if (GetKeyValue(registry, static_cast<qint32>(Reg::HKEY_LOCAL_MACHINE),
            QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), path))
        return actions.startProgram(path);

    QString folder;
    if (GetKeyValue(registry, static_cast<qint32>(Reg::HKEY_LOCAL_MACHINE),
            QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"), folder)) {
        const QString program = QDir(folder).filePath(QStringLiteral("MSINFO32.EXE"));
        // A value can be read and still be empty; QDir would then mean the current directory, and
        // a program lying there would be started.
        if (!folder.isEmpty() && actions.fileExists(program))
            return actions.startProgram(program);
    }
    return false;
}
