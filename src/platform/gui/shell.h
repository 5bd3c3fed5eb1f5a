#pragma once

#include <QString>

#include <functional>

// The shell: what the program hands to the user's browser or mail program.

// "Iexplore.exe" with a URL: the user's web browser. An empty URL does nothing.
void startBrowser(const QString &url);
// Open a link (a mailto link, a file) with its default handler. Empty does nothing.
void shellOpen(const QString &link);
// Start a program with arguments, detached; false when it could not be started.
bool startProgram(const QString &program, const QStringList &arguments);

// Tests see the links here instead of the desktop opening them. Pass {} to restore.
using ShellHandler = std::function<void(const QString &link)>;
void setShellHandler(ShellHandler handler);
