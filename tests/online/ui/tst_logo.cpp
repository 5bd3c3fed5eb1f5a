// The start-up splash: its load, the hand-over to the main window and the new-version check.
#include "common/processvalues.h"
#include "loopbackserver.h"
#include "main/ui/mainform.h"
#include "messagerecorder.h"
#include "nextwindow.h"
#include "online/ui/logo.h"
#include "platform/gui/application.h"
#include "platform/gui/shell.h"
#include "platform/settingsstore.h"
#include "testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <csignal>

class TestLogo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadRunsTheStartUpSteps();
    void firstTickHandsOver();
    void clickOnThePicture();
    void versionCheck_data();
    void versionCheck();
    void unreachableServer();
    void mainWindowShowsAtTheHandOver();
    void boxClosedBeforeTheHandOver_data();
    void boxClosedBeforeTheHandOver();
    void onlyTheUserOpensTheDownloadPage_data();
    void onlyTheUserOpensTheDownloadPage();

private:
    // A splash over a plain window, loaded as the main window's start-up loads it.
    QPointer<Logo> started(QWidget &mainWindow);
    QStringList m_opened;
    QStringList m_steps;
};

void TestLogo::init()
{
    resetTestHome();
    Logo::handOverInterval = 100;
    m_opened.clear();
    m_steps.clear();
    setShellHandler([this](const QString &link) { m_opened.append(link); });
}

void TestLogo::cleanup()
{
    setShellHandler({});
    Shared::操作系统.clear();
}

QPointer<Logo> TestLogo::started(QWidget &mainWindow)
{
    auto *logo = new Logo(&mainWindow,
        { [this] {
             m_steps << "operating system";
             return QStringLiteral("Test OS [Linux 1.0][64位]");
         },
            [this] { m_steps << "browser emulation"; } });
    logo->Form_Load();
    return logo;
}

void TestLogo::loadRunsTheStartUpSteps()
{
    QWidget mainWindow;
    QPointer<Logo> logo = started(mainWindow);
    QVERIFY(logo->isVisible());
    QVERIFY(!mainWindow.isVisible());
    QCOMPARE(m_steps, (QStringList { "operating system", "browser emulation" }));
    QCOMPARE(Shared::操作系统, QStringLiteral("Test OS [Linux 1.0][64位]"));
    // The window takes the picture's size, and keeps it.
    QCOMPARE(logo->size(), QSize(430, 400));
    logo->resize(200, 100);
    QCOMPARE(logo->size(), QSize(430, 400));
    QVERIFY(logo->Timer1->isActive());
    QCOMPARE(logo->Timer1->interval(), 100);
}

void TestLogo::firstTickHandsOver()
{
    // No site configured: nothing is asked, the check counts as finished, and the first tick
    // both hands over and unloads the splash.
    QWidget mainWindow;
    QPointer<Logo> logo = started(mainWindow);
    QCOMPARE(logo->已完成下载数, 1);
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow.isVisible(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(logo.isNull(), 2000);
}

void TestLogo::clickOnThePicture()
{
    // A check that never answers keeps the splash loaded; the click still hands over at once.
    LoopbackServer server;
    writeStoredSetting("网址", "产品网址", server.url("/"));
    Logo::handOverInterval = 300;
    QWidget mainWindow;
    QPointer<Logo> logo = started(mainWindow);
    QTest::mouseClick(logo->Image1, Qt::LeftButton);
    QVERIFY(mainWindow.isVisible());
    QVERIFY(logo && logo->isHidden());
    // Its ticks keep the main window visible and do not show the splash again.
    QTest::qWait(700);
    QVERIFY(logo);
    QVERIFY(logo->isHidden());
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(server.requests.first().startsWith("GET /kestrava/newver.txt "));
    delete logo;
}

void TestLogo::versionCheck_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message"); // "" for none
    QTest::addColumn<bool>("critical");
    QTest::addColumn<qint64>("blanksAfter"); // streamed after the reply, then the connection ends
    QTest::newRow("newer") << answer("200 OK", "2.4.304\r\n") << "有最新版本：V2.4.304\r\n" << false << qint64(0);
    QTest::newRow("newer, blanks around") << answer("200 OK", "  3.0.0 ") << "有最新版本：V3.0.0" << false << qint64(0);
    QTest::newRow("same") << answer("200 OK", "2.4.303") << "" << false << qint64(0);
    QTest::newRow("older") << answer("200 OK", "2.4.302") << "" << false << qint64(0);
    QTest::newRow("eleven characters") << answer("200 OK", "10.10.10000") << "" << false << qint64(0);
    QTest::newRow("empty body") << answer("200 OK", "") << "" << false << qint64(0);
    QTest::newRow("not found") << answer("404 Not Found", "2.4.304") << "请保持网络畅通！" << true << qint64(0);
    // No version file is that long: the check stops reading it and takes it for no version.
    QTest::newRow("newer, then 64 MiB of blanks")
        << QByteArray("HTTP/1.1 200 OK\r\n\r\n2.4.304") << "" << false << qint64(64) * 1024 * 1024;
}

void TestLogo::versionCheck()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(bool, critical);
    QFETCH(qint64, blanksAfter);
    LoopbackServer server;
    server.respond = [&reply](const QByteArray &) { return reply; };
    const QByteArray blanks(64 * 1024, ' ');
    qint64 left = blanksAfter;
    if (blanksAfter > 0) {
        server.more = [&] {
            left -= blanks.size();
            return left >= 0 ? blanks : QByteArray();
        };
    }
    writeStoredSetting("网址", "产品网址", server.url("/"));
    MessageRecorder messages;
    QWidget mainWindow;
    QPointer<Logo> logo = started(mainWindow);
    QTRY_VERIFY_WITH_TIMEOUT(logo.isNull(), 5000);
    QVERIFY(mainWindow.isVisible());
    // A reply cut short was not read on to its end.
    if (blanksAfter > 0)
        QVERIFY2(server.written < blanksAfter / 2, qPrintable(QString::number(server.written)));

    QCOMPARE(server.requests.size(), 1);
    QVERIFY(server.requests.first().startsWith("GET /kestrava/newver.txt "));
    if (message.isEmpty()) {
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(m_opened.isEmpty());
        return;
    }
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().first, critical ? MessageKind::Critical : MessageKind::Information);
    QCOMPARE(messages.lastText(), message);
    // The notice sends the user to the download page; an error does not.
    QCOMPARE(m_opened, critical ? QStringList() : QStringList { server.url("/kestrava/") });
}

void TestLogo::unreachableServer()
{
    // A port nothing listens on: one critical message, start-up goes on, the splash unloads.
    QString url;
    {
        LoopbackServer closed;
        url = closed.url("/");
    }
    writeStoredSetting("网址", "产品网址", url);
    MessageRecorder messages;
    QWidget mainWindow;
    QPointer<Logo> logo = started(mainWindow);
    QTRY_VERIFY_WITH_TIMEOUT(logo.isNull(), 5000);
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().first, MessageKind::Critical);
    QCOMPARE(messages.lastText(), QStringLiteral("请保持网络畅通！"));
}

void TestLogo::mainWindowShowsAtTheHandOver()
{
    MainForm form;
    form.Form_Load();
    QVERIFY(!form.isVisible());
    QVERIFY(!Shared::操作系统.isEmpty());
    QVERIFY(Shared::操作系统.endsWith(QStringLiteral("位]")));
    QTRY_VERIFY_WITH_TIMEOUT(form.isVisible(), 2000);
    QVERIFY(form.findChildren<Logo *>().isEmpty() || !form.findChild<Logo *>()->isVisible());
}

void TestLogo::boxClosedBeforeTheHandOver_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("newer version") << answer("200 OK", "9.9.9") << "有最新版本：V9.9.9";
    QTest::newRow("no answer") << answer("404 Not Found", "") << "请保持网络畅通！";
}

void TestLogo::boxClosedBeforeTheHandOver()
{
    // A real box, closed while only the splash and the box stand: the run goes on and the main
    // window still comes. exec() ends early, with 0, when closing the box quits the program.
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    LoopbackServer server;
    server.respond = [&reply](const QByteArray &) { return reply; };
    writeStoredSetting("网址", "产品网址", server.url("/"));
    Logo::handOverInterval = 1500;
    MainForm form;
    bool hiddenAtTheClick = false;
    QString shownText;
    auto box = onNextWindow<QMessageBox>([&](QMessageBox *shown) {
        shownText = shown->text();
        hiddenAtTheClick = !form.isVisible();
        QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTimer::singleShot(0, &form, [&form] { form.Form_Load(); });
    // Once the window is there, the run is given a moment longer to show it goes on.
    QTimer handedOver;
    connect(&handedOver, &QTimer::timeout, &form, [&] {
        if (box->acted() && form.isVisible()) {
            handedOver.stop();
            QTimer::singleShot(300, &handedOver, [] { QCoreApplication::exit(1); });
        }
    });
    handedOver.start(50);
    QTimer::singleShot(10000, &handedOver, [] { QCoreApplication::exit(2); });

    QCOMPARE(QApplication::exec(), 1);
    QVERIFY2(box->acted(), qPrintable(box->failure()));
    QCOMPARE(shownText, message);
    QVERIFY(hiddenAtTheClick);
    QVERIFY(form.isVisible());
}

void TestLogo::onlyTheUserOpensTheDownloadPage_data()
{
    QTest::addColumn<QString>("end"); // what closes the new-version notice
    QTest::addColumn<bool>("opened");
    QTest::newRow("the user") << "user" << true;
    QTest::newRow("the session's end") << "session" << false;
    // Last: a process takes the signal once, then its default action comes back.
    QTest::newRow("SIGTERM") << "signal" << false;
}

void TestLogo::onlyTheUserOpensTheDownloadPage()
{
    QFETCH(QString, end);
    QFETCH(bool, opened);
    LoopbackServer server;
    server.respond = [](const QByteArray &) { return answer("200 OK", "9.9.9"); };
    writeStoredSetting("网址", "产品网址", server.url("/"));
    Logo::handOverInterval = 1500;
    MainForm form;
    bool unloaded = false;
    endRunOnSessionEnd(
        [&] {
            unloaded = true;
            form.Form_Unload();
        },
        [] {});
    const auto disarm = qScopeGuard([] { endRunOnSessionEnd({}, {}); });
    QTimer later;
    auto notice = onNextWindow<QMessageBox>([&](QMessageBox *box) {
        if (end == "user") {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            QTimer::singleShot(300, &later, [] { QCoreApplication::exit(1); });
        } else if (end == "session") {
            // As the session manager's die reaches the program.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else {
            ::raise(SIGTERM);
        }
    });
    QTimer::singleShot(0, &form, [&form] { form.Form_Load(); });
    QTimer::singleShot(10000, &later, [] { QCoreApplication::exit(2); });

    const int code = QApplication::exec();
    QVERIFY2(notice->acted(), qPrintable(notice->failure()));
    QCOMPARE(code, opened ? 1 : 0);
    QCOMPARE(unloaded, !opened);
    QCOMPARE(m_opened, opened ? QStringList { server.url("/kestrava/") } : QStringList());
}

QTEST_MAIN(TestLogo)
#include "tst_logo.moc"
