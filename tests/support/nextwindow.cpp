#include "nextwindow.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

NextWindow::NextWindow(const QMetaObject &type, std::function<void(QWidget *)> act, int timeoutMs)
    : m_type(type)
    , m_act(std::move(act))
    , m_deadline(timeoutMs)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            m_open.append(window);
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &NextWindow::poll);
    m_timer.start();
}

bool NextWindow::wait()
{
    while (!m_acted && m_failure.isEmpty())
        QTest::qWait(10);
    return m_acted;
}

bool NextWindow::wasOpen(QWidget *window) const
{
    for (const QPointer<QWidget> &open : m_open)
        if (open == window)
            return true;
    return false;
}

void NextWindow::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && !wasOpen(modal) && !modal->inherits(m_type.className())) {
        fail(QStringLiteral("a %1 “%2” showed instead of a %3")
                 .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(),
                     QString::fromLatin1(m_type.className())));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    QWidget *window = modal ? modal : QApplication::activeWindow();
    if (window && !wasOpen(window) && window->inherits(m_type.className())) {
        m_timer.stop();
        m_acted = true;
        m_act(window);
        return;
    }
    if (m_deadline.hasExpired())
        fail(QStringLiteral("no %1 showed in time").arg(QString::fromLatin1(m_type.className())));
}

void NextWindow::fail(const QString &why)
{
    m_timer.stop();
    m_failure = why;
}
