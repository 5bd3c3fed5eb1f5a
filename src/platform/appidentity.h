#pragma once

#include <QString>

// Who the program is: the title that roots the settings and titles every message box,
// the version, the executable's name and the folder that holds its files.
namespace App {
QString title();
int versionMajor();
int versionMinor();
int versionRevision();
QString exeName();

// KESTRAVA_HOME when set, otherwise the user's data folder; not created here.
QString programFolder();
// The program folder, created when missing; false when it cannot be made.
bool ensureProgramFolder();
// A file inside the program folder.
QString programFile(const QString &name);
} // namespace App
