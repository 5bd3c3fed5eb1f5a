#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class uXMLHTTP;

// The start-up steps that belong to other subsystems and run inside the splash's load: the
// operating-system description it stores, and the browser-emulation value it writes.
struct SplashSteps
{
    std::function<QString()> operatingSystem;
    std::function<void()> browserEmulation;
};

// The start-up splash: shows the picture while the main window loads, checks the maker's site
// for a newer version, and hands over to the main window at its first timer tick (or at once on
// a click on the picture). It unloads itself at the first tick after the check has finished.
class Logo : public QWidget
{
    Q_OBJECT
public:
    // The hand-over timer's interval; tests shorten it.
    static inline int handOverInterval = 6000;

    // mainWindow is what the hand-over makes visible; the splash is its child window.
    Logo(QWidget *mainWindow, SplashSteps steps);
    ~Logo() override;

    // Shows the splash and runs its start-up; called once by the main window's load.
    void Form_Load();
    void 检查新版本();
    void uXMLHTTP2_OnDateArrived();
    void uXMLHTTP2_OnDateErr(const QString &statusText);
    void 比较版本号(const QString &version);
    void Timer1_Timer();
    void Image1_Click();

    QLabel *Image1 = nullptr;
    QTimer *Timer1 = nullptr;
    uXMLHTTP *uXMLHTTP2 = nullptr;
    QString 最新版本号;
    qint32 已完成下载数 = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *boxParent();

    QWidget *m_mainWindow = nullptr;
    SplashSteps m_steps;
    bool m_networkMessageShown = false;
};
