#include "platform/gui/openurl.h"

#include "platform/gui/shell.h"

void OpenURL(const QString &url, bool newWindow)
{
    if (url.isEmpty())
        return;
    // The desktop's handler first; a new window, or a desktop without a handler, goes to the
    // browser itself. A browser that cannot be started either is left at that.
    if (!newWindow && shellOpen(url))
        return;
    startUserBrowser(url);
}
