#include "platform/gui/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
ShellHandler &handler()
{
    static ShellHandler h;
    return h;
}

void open(const QString &link)
{
    if (link.isEmpty())
        return;
    if (handler()) {
        handler()(link);
        return;
    }
    // The result is ignored: without a handler for the link nothing happens.
    QDesktopServices::openUrl(QUrl::fromEncoded(link.toUtf8(), QUrl::TolerantMode));
}
} // namespace

void startBrowser(const QString &url)
{
    open(url);
}
void shellOpen(const QString &link)
{
    open(link);
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

void setShellHandler(ShellHandler h)
{
    handler() = std::move(h);
}
