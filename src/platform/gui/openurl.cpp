#include "platform/gui/openurl.h"

#include "platform/gui/shell.h"

void OpenURL(const QString &url, bool newWindow)
{
    if (url.isEmpty())
        return;
    // Both end in the user's default browser; the address is never part of a command line.
    if (newWindow)
        startBrowser(url);
    else
        shellOpen(url);
}
