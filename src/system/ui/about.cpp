/*
 * Builds the About dialog with fixed coordinates and connects its controls to handlers. Settings
 * supply the two site addresses, which are kept as members so that label text and click target
 * agree. The system description arrives later, through a timer that fires once, and the copy
 * button takes whatever the text box holds at that moment. Registry reads and the program launch
 * are passed on to the free functions of system/sysinfo.
 */
#include "system/ui/about.h"

#include "common/processvalues.h"
#include "common/settings.h"
#include "platform/appidentity.h"
#include "platform/gui/fonts.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/richtextbox.h"
#include "platform/gui/shell.h"
#include "system/module_reg.h"
#include "system/sysinfo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {
// Only looks like a link: a QLabel has no clicked signal, so the caller must install an event
// filter to make it respond.
QLabel *siteLabel(QWidget *parent, const QString &text, int y)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(20, y, 380, 22);
    label->setFont(namedFont(QStringLiteral("微软雅黑"), 9));
    label->setStyleSheet(QStringLiteral("QLabel { color: #0000ff; }"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
} // namespace

About::About(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("关于『") + App::title() + QStringLiteral("』 "));
    // The children have absolute positions and no layout, so a resizable window would leave them
    // where they are.
    setFixedSize(420, 280);

    lsoftname = new QLabel(App::title(), this);
    lsoftname->setGeometry(20, 14, 380, 32);
    lsoftname->setFont(namedFont(QStringLiteral("微软雅黑"), 15, true));

    lblVersion = new QLabel(
        QStringLiteral("版本 %1.%2.%3").arg(App::versionMajor()).arg(App::versionMinor()).arg(App::versionRevision()),
        this);
    lblVersion->setGeometry(20, 48, 380, 22);
    lblVersion->setFont(namedFont(QStringLiteral("微软雅黑"), 9));

    m_productSite = Settings::read(Setting::产品网址);
    // Cuts a single slash, before the label is built, so the shown and the opened address are the
    // same text.
    if (m_productSite.endsWith(QLatin1Char('/')))
        m_productSite.chop(1);
    m_quilletSite = Settings::read(Setting::Quillet网址);
    Label2 = siteLabel(this, QStringLiteral("Orvane软件：") + m_productSite, 76);
    Label3 = siteLabel(this, QStringLiteral("Quillet软件：") + m_quilletSite, 100);
    // Sends the labels' mouse events through eventFilter, which turns them into Label2_Click and
    // Label3_Click.
    Label2->installEventFilter(this);
    Label3->installEventFilter(this);

    Text1 = new RichTextBox(this);
    Text1->setGeometry(20, 130, 380, 90);
    // The system line is longer than the box is wide: it wraps, so the whole of it shows.
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setText(QStringLiteral("正在加载信息，请稍候...\r\n"));

    Command1 = new QPushButton(QStringLiteral("复制信息"), this);
    Command1->setGeometry(20, 234, 100, 30);
    Command3 = new QPushButton(QStringLiteral("系统信息"), this);
    Command3->setGeometry(160, 234, 100, 30);
    Command2 = new QPushButton(QStringLiteral("确定"), this);
    Command2->setGeometry(300, 234, 100, 30);
    Command2->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &About::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &About::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &About::Command3_Click);

    // The waiting text shows while the window first paints; the description follows.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &About::Timer1_Timer);
    Timer1->start();
}

bool About::GetKeyValue(qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    return ::GetKeyValue(programRegistry(), KeyRoot, KeyName, SubKeyRef, KeyVal);
}

void About::StartSysInfo()
{
    if (!startSystemInformation(programRegistry(), realSysInfoActions()))
        msgPlain(this, QStringLiteral("此时系统信息不可用"));
}

void About::Timer1_Timer()
{
    // A QTimer repeats until stopped; without this the box would be filled again every 100 ms.
    Timer1->stop();
    // The shared text is read when the timer fires, not when the window is built.
    Text1->setText(QStringLiteral("操作系统：") + Shared::操作系统 + QStringLiteral("\r\n"));
}

void About::Command1_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Before the timer has fired this copies the waiting text.
    clipboard->setText(Text1->text());
}

void About::Command2_Click()
{
    close();
}

void About::Command3_Click()
{
    StartSysInfo();
}

void About::Label2_Click()
{
    startBrowser(m_productSite);
}

void About::Label3_Click()
{
    startBrowser(m_quilletSite);
}

bool About::eventFilter(QObject *watched, QEvent *event)
{
    // The type test comes first because the cast to QMouseEvent is valid only for a mouse event.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label2)
            Label2_Click();
        else if (watched == Label3)
            Label3_Click();
    }
    // Clicks on the labels are passed on as well, so the labels still get their own handling of
    // the event.
    return QDialog::eventFilter(watched, event);
}
