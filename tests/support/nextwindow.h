#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

// Acts on the next window of one type that shows, from inside whichever event loop runs then:
// a modal window blocks the code that opened it, so a test cannot answer it after the call.
// The window looked at is the active modal window, else the active top-level window; windows
// already open when the watch starts are not "next". A modal window of another type fails the
// watch and is closed unanswered, so the test cannot hang in it; no window in time fails it too.
class NextWindow : public QObject
{
public:
    NextWindow(const QMetaObject &type, std::function<void(QWidget *)> act, int timeoutMs);

    bool acted() const { return m_acted; }
    // Why the watch failed, for QVERIFY2; empty while it has not.
    const QString &failure() const { return m_failure; }
    // Lets events run until the window was acted on or the watch failed; true when acted.
    bool wait();

private:
    void poll();
    bool wasOpen(QWidget *window) const;
    void fail(const QString &why);

    const QMetaObject &m_type;
    std::function<void(QWidget *)> m_act;
    QList<QPointer<QWidget>> m_open;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
    bool m_acted = false;
    QString m_failure;
};

// onNextWindow<QMessageBox>([](QMessageBox *box) { … }) starts a watch for the next box.
template <typename Window, typename Act> std::unique_ptr<NextWindow> onNextWindow(Act act, int timeoutMs = 10000)
{
    return std::make_unique<NextWindow>(
        Window::staticMetaObject, [act](QWidget *window) { act(static_cast<Window *>(window)); }, timeoutMs);
}
