#include "online/ui/silentwebpage.h"

#include <QCoreApplication>
#include <QWebEngineSettings>

SilentWebPage::SilentWebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

void SilentWebPage::javaScriptAlert(const QUrl &, const QString &) { }

bool SilentWebPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    // A page's beforeunload handler has the browser ask "leave this page?" through here, in these
    // words of Qt's own. The answer is always "leave", so no page holds the window on itself; any
    // other question is a page's own confirm() and is answered "cancel".
    static const char leaveQuestion[]
        = "Are you sure you want to leave this page? Changes that you made may not be saved.";
    return msg == QCoreApplication::translate("QWebEnginePage", leaveQuestion);
}

bool SilentWebPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

void SilentWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) { }

QStringList SilentWebPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    return {};
}

bool SilentWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    // Web pages only: a page that links to file: or another local scheme goes nowhere.
    static const QStringList schemes { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("about"),
        QStringLiteral("data"), QStringLiteral("blob") };
    return schemes.contains(url.scheme(), Qt::CaseInsensitive);
}
