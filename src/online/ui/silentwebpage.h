#pragma once

#include <QWebEnginePage>

// A browser page that never speaks to the user on a page's behalf: JavaScript alert, confirm
// and prompt are swallowed, a page's "leave this page?" always lets it be left, console output
// is dropped, no file is offered to a page, and no page reaches local files. New windows and
// close requests are left to the window's handlers.
class SilentWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    SilentWebPage(QWebEngineProfile *profile, QObject *parent);

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(
        const QUrl &securityOrigin, const QString &msg, const QString &defaultValue, QString *result) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceID) override;
    QStringList chooseFiles(
        FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
