/*
 * A timer polls for a new window until one of the wanted type shows, then stops and hands it to
 * the test's action. A failure, including one inside the action, switches the polling to a closing
 * mode that dismisses new modal windows. The destructor reports a watch that ended with neither
 * outcome and was not stopped.
 */
#include "nextwindow.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace {
QString describe(const QWidget *window)
{
    QStringList shown { window->windowTitle() };
    if (const auto *box = qobject_cast<const QMessageBox *>(window))
        shown << box->text();
    // Empty strings compare equal to a null one, so a missing title leaves no stray separator. A
    // title "Save" and a text "Overwrite?" give “Save: Overwrite?”.
    shown.removeAll(QString());
    return QStringLiteral("a %1 “%2”")
        .arg(QString::fromLatin1(window->metaObject()->className()), shown.join(QStringLiteral(": ")));
}

void dismiss(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
    if (window->isVisible()) // a window that refuses to close still must not block the test
        window->hide();
}
} // namespace

NextWindow::NextWindow(
    const QMetaObject &type, std::function<void(QWidget *)> act, int timeoutMs, const std::source_location &where)
    : m_type(type)
    , m_act(std::move(act))
    , m_where(where)
    , m_deadline(timeoutMs)
    , m_timeoutMs(timeoutMs)
    , m_failedBefore(QTest::currentTestFailed())
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            m_open.append(window);
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &NextWindow::poll);
    m_timer.start();
}

NextWindow::~NextWindow()
{
    // A test that failed before the watch began may never have opened the window.
    if (!m_acted && !m_stopped && m_failure.isEmpty() && !m_failedBefore)
        report(QStringLiteral("no %1 showed").arg(QString::fromLatin1(m_type.className()))
            + (m_other.isEmpty() ? QString() : QStringLiteral("; %1 did").arg(m_other)));
}

void NextWindow::stop()
{
    m_stopped = true;
    m_timer.stop();
}

bool NextWindow::wasOpen(const QWidget *window) const
{
    // An entry turns null when its window is destroyed, so a new window at the same address is not
    // taken for an old one.
    for (const QPointer<QWidget> &open : m_open)
        if (open == window)
            return true;
    return false;
}

void NextWindow::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && (wasOpen(modal) || !modal->isVisible()))
        modal = nullptr;
    // After a failure the polling only closes modal windows, so the deadline no longer counts and
    // cannot add a second report.
    if (m_closing) {
        if (modal)
            dismiss(modal);
        return;
    }
    if (modal && !modal->metaObject()->inherits(&m_type)) {
        fail(QStringLiteral("%1 showed instead of a %2").arg(describe(modal), QString::fromLatin1(m_type.className())));
        dismiss(modal);
        return;
    }
    QWidget *window = modal ? modal : QApplication::activeWindow();
    if (window && !wasOpen(window) && window->isVisible()) {
        if (window->metaObject()->inherits(&m_type)) {
            // Stopped before acting, because the action may run an event loop in which another
            // tick would act on the window a second time.
            m_timer.stop();
            m_acted = true;
            const bool failedBefore = QTest::currentTestFailed();
            m_act(window);
            if (!failedBefore && QTest::currentTestFailed()) // a check in `act` may have left it open
                startClosing();
            return;
        }
        // Not a failure, as a window that is not modal blocks nothing; it is only named in a later
        // message.
        m_other = describe(window);
    }
    if (m_deadline.hasExpired())
        fail(QStringLiteral("no %1 showed within %2 ms").arg(QString::fromLatin1(m_type.className())).arg(m_timeoutMs)
            + (m_other.isEmpty() ? QString() : QStringLiteral("; %1 did").arg(m_other)));
}

void NextWindow::report(const QString &why)
{
    m_failure = why;
    QTest::qFail(qPrintable(why), m_where.file_name(), int(m_where.line()));
}

void NextWindow::fail(const QString &why)
{
    report(why);
    startClosing();
}

void NextWindow::startClosing()
{
    m_closing = true;
    // The timer is already stopped if the failure came from the action.
    m_timer.start();
}
