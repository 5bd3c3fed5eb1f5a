#pragma once

#include <QString>

// Opens a web address in the user's browser: with its default handler, or with newWindow in
// the web browser itself. Never reports a failure; an empty address does nothing.
void OpenURL(const QString &url, bool newWindow);
