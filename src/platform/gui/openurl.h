#pragma once

#include <QString>

// Opens a web address in the user's browser: with the desktop's default handler, and when there
// is none or it fails, or with newWindow, by starting the browser itself (startUserBrowser).
// Never reports a failure; an empty address does nothing.
void OpenURL(const QString &url, bool newWindow);
