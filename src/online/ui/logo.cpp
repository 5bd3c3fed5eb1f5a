#include "online/ui/logo.h"

#include "common/processvalues.h"
#include "common/settings.h"
#include "common/textutil.h"
#include "online/uxmlhttp.h"
#include "online/versioncheck.h"
#include "platform/gui/application.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/openurl.h"
#include "platform/gui/windowhelpers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

Logo::Logo(QWidget *mainWindow, SplashSteps steps)
    : QWidget(mainWindow, Qt::Window | Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_mainWindow(mainWindow)
    , m_steps(std::move(steps))
{
    // The picture lives in a static library's resources, which the linker keeps only when named.
    Q_INIT_RESOURCE(online);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kestrava"));
    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap(QStringLiteral(":/online/logo.jpg")));
    Image1->adjustSize();
    Image1->move(0, 0);
    Image1->installEventFilter(this);
    Image1->setCursor(Qt::PointingHandCursor);
    resize(Image1->size());

    Timer1 = new QTimer(this);
    Timer1->setInterval(handOverInterval);
    connect(Timer1, &QTimer::timeout, this, &Logo::Timer1_Timer);

    uXMLHTTP2 = new uXMLHTTP(this);
    connect(uXMLHTTP2, &uXMLHTTP::OnDateArrived, this, &Logo::uXMLHTTP2_OnDateArrived);
    connect(uXMLHTTP2, &uXMLHTTP::OnDateErr, this, &Logo::uXMLHTTP2_OnDateErr);
}

Logo::~Logo() = default;

void Logo::Form_Load()
{
    centreOnScreen(*this);
    show();
    QCoreApplication::processEvents(); // the picture paints before the slower steps
    if (m_steps.operatingSystem)
        Shared::操作系统 = m_steps.operatingSystem();
    if (m_steps.browserEmulation)
        m_steps.browserEmulation();
    检查新版本();
    Timer1->start();
}

void Logo::检查新版本()
{
    最新版本号.clear();
    const QString url = versionFileUrl(Settings::read(Setting::产品网址));
    // An unconfigured site: nothing to ask, and the check counts as finished, so the splash
    // unloads at its first tick instead of staying loaded for the whole run.
    if (url.isEmpty()) {
        ++已完成下载数;
        return;
    }
    uXMLHTTP2->SetBodyLimit(versionReplyLimit);
    uXMLHTTP2->Open_(QStringLiteral("GET"), url);
    uXMLHTTP2->Send_();
}

void Logo::uXMLHTTP2_OnDateArrived()
{
    最新版本号 = trimBlanks(uXMLHTTP2->ResponseText());
    if (versionTextUsable(最新版本号))
        比较版本号(最新版本号);
    ++已完成下载数;
}

void Logo::uXMLHTTP2_OnDateErr(const QString &)
{
    if (!m_networkMessageShown) {
        m_networkMessageShown = true;
        msgCritical(boxParent(), QStringLiteral("请保持网络畅通！"));
    }
    ++已完成下载数;
}

void Logo::比较版本号(const QString &version)
{
    if (!isNewerVersion(version))
        return;
    msgInformation(boxParent(), QStringLiteral("有最新版本：V") + version);
    // Only the user's closing of the notice sends them to the page; a signal or the session's
    // end closes it too.
    if (runEnding())
        return;
    OpenURL(downloadPageUrl(Settings::read(Setting::产品网址)), false);
}

QWidget *Logo::boxParent()
{
    // Over the splash while it stands, so the box is centred on it. A box without a parent
    // would be the last window Qt knows of, and closing it would end the run.
    return isVisible() ? this : m_mainWindow;
}

void Logo::Timer1_Timer()
{
    if (isVisible())
        hide();
    if (m_mainWindow)
        m_mainWindow->show();
    if (已完成下载数 >= 1) {
        Timer1->stop();
        uXMLHTTP2->Abort_();
        close(); // deletes the splash
    }
}

void Logo::Image1_Click()
{
    hide();
    if (m_mainWindow)
        m_mainWindow->show();
}

void Logo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Image1->move(0, 0);
    if (size() != Image1->size())
        resize(Image1->size());
}

bool Logo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Image1_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
