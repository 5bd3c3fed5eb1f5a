#pragma once

#include <QString>

#include <functional>

// The shell: what the program hands to the user's browser or mail program.

// "Iexplore.exe" with a URL: the user's web browser. An empty URL does nothing.
void startBrowser(const QString &url);
// Open a link (a mailto link, a file) with its default handler. Empty does nothing; false when
// there is no handler for it or the handler could not be started.
bool shellOpen(const QString &link);
// Start the user's browser itself, the URL given to it as one argument, never through a shell:
// each command of $BROWSER in turn (commands separated by ":", arguments by blanks, double
// quotes keep blanks in one; "%s" in an argument stands for the URL, "%%" for "%", and without
// "%s" the URL comes last), then x-www-browser, then sensible-browser. Stops at the first that
// starts; false when none did.
bool startUserBrowser(const QString &url);
// Start a program with arguments, detached; false when it could not be started.
bool startProgram(const QString &program, const QStringList &arguments);

// Tests see the links here instead of the desktop opening them. Pass {} to restore.
using ShellHandler = std::function<void(const QString &link)>;
void setShellHandler(ShellHandler handler);
