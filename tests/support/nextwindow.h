#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <source_location>

class QWidget;

// Acts on the next window of one type that shows, from inside whichever event loop runs then:
// a modal window blocks the code that opened it, so a test cannot answer it after the call.
// The window looked at is the active modal window, else the active top-level window; windows
// already open when the watch starts are not "next".
//
// The watch fails the test, at the line that started it, when a modal window of another type
// shows, when none of the type shows in time, or when it ends (goes out of scope) without having
// acted. From a failure on, and from a check that failed inside `act`, it closes every new modal
// window unanswered until it ends, so a failing test cannot hang in one.
class NextWindow : public QObject
{
public:
    NextWindow(
        const QMetaObject &type, std::function<void(QWidget *)> act, int timeoutMs, const std::source_location &where);
    ~NextWindow() override;

    bool acted() const { return m_acted; }
    // Why the watch failed; empty while it has not.
    const QString &failure() const { return m_failure; }
    // Ends the watch without a failure: for a probe that finds no window when all is well.
    void stop();

private:
    void poll();
    bool wasOpen(const QWidget *window) const;
    void report(const QString &why);
    void fail(const QString &why);
    void startClosing();

    const QMetaObject &m_type;
    std::function<void(QWidget *)> m_act;
    std::source_location m_where;
    QList<QPointer<QWidget>> m_open;
    QDeadlineTimer m_deadline;
    int m_timeoutMs;
    QTimer m_timer;
    bool m_acted = false;
    bool m_stopped = false;
    bool m_closing = false;
    bool m_failedBefore = false;
    QString m_other; // a new window of another type that showed without being modal
    QString m_failure;
};

// auto box = onNextWindow<QMessageBox>([](QMessageBox *box) { … }); then what opens the box.
template <typename Window, typename Act>
std::unique_ptr<NextWindow> onNextWindow(
    Act act, int timeoutMs = 10000, const std::source_location &where = std::source_location::current())
{
    return std::make_unique<NextWindow>(
        Window::staticMetaObject, [act](QWidget *window) mutable { act(static_cast<Window *>(window)); }, timeoutMs,
        where);
}
