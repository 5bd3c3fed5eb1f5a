/*
 * Supplies the program's identity from KESTRAVA_ macros and works out its folder. The folder is
 * resolved anew on each call, and both ensureProgramFolder and programFile go through
 * programFolder.
 */
#include "platform/appidentity.h"

#include <QDir>
#include <QStandardPaths>

namespace App {
QString title()
{
    return QStringLiteral(KESTRAVA_TITLE);
}
int versionMajor()
{
    return KESTRAVA_VERSION_MAJOR;
}
int versionMinor()
{
    return KESTRAVA_VERSION_MINOR;
}
int versionRevision()
{
    return KESTRAVA_VERSION_PATCH;
}
QString exeName()
{
    return QStringLiteral(KESTRAVA_EXE_NAME);
}

QString programFolder()
{
    const QString home = qEnvironmentVariable("KESTRAVA_HOME");
    // A variable that is set but empty counts as unset.
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QDir::cleanPath(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kestrava"));
}

bool ensureProgramFolder()
{
    // mkpath also creates missing parents and succeeds when the folder already exists.
    return QDir().mkpath(programFolder());
}

QString programFile(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}
} // namespace App
