/*
 * Links leave the program by two routes: open() gives them to the desktop's default handler, while
 * startUserBrowser() tries browser commands one by one as detached processes. Both turn away an
 * empty link first and then offer it to one shared, replaceable handler, so while that is set
 * neither the desktop nor a browser sees the link. startProgram() does not ask the handler.
 */
#include "platform/gui/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
// A static inside the function is built at first use, so setShellHandler() works even during
// static initialisation.
ShellHandler &handler()
{
    static ShellHandler h;
    return h;
}

// With a handler set, the link goes there and counts as opened.
bool handled(const QString &link)
{
    if (!handler())
        return false;
    handler()(link);
    return true;
}

bool open(const QString &link)
{
    if (link.isEmpty())
        return false;
    if (handled(link))
        return true;
    return QDesktopServices::openUrl(QUrl::fromEncoded(link.toUtf8(), QUrl::TolerantMode));
}

// One argument of a $BROWSER command with "%s" replaced by the URL and "%%" by "%". The URL
// itself is not looked into.
QString withUrl(const QString &argument, const QString &url, bool &placed)
{
    // One pass from left to right, so percent signs inside the inserted URL are not expanded
    // again. "--url=%s" takes the URL and sets `placed`; "%%s" becomes a plain "%s" and leaves
    // `placed` alone.
    QString text;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument.at(i) == u'%' && i + 1 < argument.size()) {
            const QChar next = argument.at(i + 1);
            if (next == u's' || next == u'%') {
                text += next == u's' ? url : QStringLiteral("%");
                placed = placed || next == u's';
                ++i;
                continue;
            }
        }
        text += argument.at(i);
    }
    return text;
}

bool startBrowserCommand(const QString &command, const QString &url)
{
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    bool placed = false;
    for (QString &argument : arguments)
        argument = withUrl(argument, url, placed);
    if (!placed)
        arguments.append(url);
    return startProgram(program, arguments);
}
} // namespace

void startBrowser(const QString &url)
{
    open(url);
}
bool shellOpen(const QString &link)
{
    return open(link);
}

bool startUserBrowser(const QString &url)
{
    if (url.isEmpty())
        return false;
    if (handled(url))
        return true;
    QStringList commands = qEnvironmentVariable("BROWSER").split(u':', Qt::SkipEmptyParts);
    commands << QStringLiteral("x-www-browser") << QStringLiteral("sensible-browser");
    // Success means the process started; what the browser does afterwards is not known here.
    for (const QString &command : std::as_const(commands))
        if (startBrowserCommand(command, url))
            return true;
    return false;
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
