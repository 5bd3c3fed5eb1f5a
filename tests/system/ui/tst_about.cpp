// The About window on the real widgets, and the URL opener.
#include "common/processvalues.h"
#include "messagerecorder.h"
#include "nextwindow.h"
#include "platform/gui/openurl.h"
#include "platform/gui/richtextbox.h"
#include "platform/gui/shell.h"
#include "platform/settingsstore.h"
#include "system/ui/about.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

// Drives the About window with real clicks and checks its labels, clipboard text, links and
// closing, along with OpenURL. Links are caught by a shell handler that appends them to m_opened,
// and messages by a MessageRecorder, so a test can also show that nothing was opened or reported.
// The home folder, link list and handler are renewed before every data row. Settings and the
// shared system name must be in place before a window is built, because the window takes its texts
// from them.
class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void texts();
    void copyBeforeAndAfterTimer();
    void longSystemLineShowsWhole_data();
    void longSystemLineShowsWhole();
    void siteLabels_data();
    void siteLabels();
    void systemInformationUnavailable();
    void okCloses();
    void openURL_data();
    void openURL();

private:
    // Links passed to the shell handler since init, in the order they were opened.
    QStringList m_opened;
};

void TestAbout::initTestCase()
{
    qputenv("KESTRAVA_REGISTRY_MACHINE", homeFile(QStringLiteral("machine")).toLocal8Bit());
    // A fixed system name keeps the expected line independent of the machine running the tests.
    Shared::操作系统 = QStringLiteral("Debian GNU/Linux 12 (bookworm)[64位]");
}

void TestAbout::init()
{
    resetTestHome();
    m_opened.clear();
    setShellHandler([this](const QString &link) { m_opened.append(link); });
}

void TestAbout::cleanup()
{
    // The handler captures this, so it is dropped after each run instead of staying behind with a
    // pointer to the test object.
    setShellHandler({});
}

void TestAbout::texts()
{
    writeStoredSetting(
        QStringLiteral("网址"), QStringLiteral("产品网址"), QStringLiteral("http://127.0.0.1:8080/orvane/"));
    writeStoredSetting(
        QStringLiteral("网址"), QStringLiteral("Quillet网址"), QStringLiteral("http://127.0.0.1:8080/quillet/"));
    About about(nullptr);
    QCOMPARE(about.windowTitle(), QStringLiteral("关于『Kestrava』 "));
    QCOMPARE(about.lsoftname->text(), QStringLiteral("Kestrava"));
    QCOMPARE(about.lblVersion->text(), QStringLiteral("版本 2.4.303"));
    // only the product site loses its final "/"
    QCOMPARE(about.Label2->text(), QStringLiteral("Orvane软件：http://127.0.0.1:8080/orvane"));
    QCOMPARE(about.Label3->text(), QStringLiteral("Quillet软件：http://127.0.0.1:8080/quillet/"));
    QCOMPARE(about.Command1->text(), QStringLiteral("复制信息"));
    QCOMPARE(about.Command2->text(), QStringLiteral("确定"));
    QCOMPARE(about.Command3->text(), QStringLiteral("系统信息"));
    // value(0) gives an empty string when a font lists no family, so such a label fails the
    // comparison without an invalid index.
    for (QLabel *label : { about.lsoftname, about.lblVersion, about.Label2, about.Label3 })
        QCOMPARE(label->font().families().value(0), QStringLiteral("微软雅黑"));
}

void TestAbout::copyBeforeAndAfterTimer()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (int opening = 0; opening < 2; ++opening) { // each opening starts from the waiting text
        About about(nullptr);
        about.show();
        // This click follows show with no wait between them, while Timer1 has yet to replace the
        // waiting text.
        QTest::mouseClick(about.Command1, Qt::LeftButton);
        QCOMPARE(clipboard->text(), QStringLiteral("正在加载信息，请稍候...\r\n"));

        const QString line = QStringLiteral("操作系统：Debian GNU/Linux 12 (bookworm)[64位]\r\n");
        // QTRY_COMPARE runs the event loop until Timer1 fires and fills in the system line; the
        // timer must then have stopped, so the text is set once per opening.
        QTRY_COMPARE(about.Text1->text(), line);
        QVERIFY(!about.Timer1->isActive());
        QTest::mouseClick(about.Command1, Qt::LeftButton);
        QCOMPARE(clipboard->text(), line);
    }
}

void TestAbout::longSystemLineShowsWhole_data()
{
    QTest::addColumn<QString>("system");
    QTest::newRow("distribution and kernel")
        << "Debian GNU/Linux 12 (bookworm) [Linux 6.1.0-28-cloud-amd64 #1 SMP PREEMPT_DYNAMIC][64位]";
    // With no spaces in it, this name cannot be kept inside the box by wrapping at spaces alone.
    QTest::newRow("one long word") << "Linux-6.1.0-28-cloud-amd64-rt-preempt-dynamic-debug-kernel-build[64位]";
}

void TestAbout::longSystemLineShowsWhole()
{
    QFETCH(QString, system);
    const QString kept = Shared::操作系统;
    // Restores the shared name even when a failed check returns early; otherwise later tests would
    // compare against this row's text.
    const auto restore = qScopeGuard([kept] { Shared::操作系统 = kept; });
    Shared::操作系统 = system;
    About about(nullptr);
    about.show();
    // Positions are measured below, so the window must be on screen with its final layout first.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QString line = QStringLiteral("操作系统：") + system;
    QTRY_COMPARE(about.Text1->text(), line + QStringLiteral("\r\n"));

    // The line wraps inside the box: nothing to scroll sideways, and its end, "[64位]", is in view.
    QCOMPARE(about.Text1->horizontalScrollBar()->maximum(), 0);
    QTextCursor end(about.Text1->document());
    // QTextCursor and QString both count UTF-16 units, so line.size() is the position just after
    // the closing "]", before the line break.
    end.setPosition(int(line.size()));
    // cursorRect uses viewport coordinates, so it can be compared directly with the viewport's own
    // rectangle.
    const QRect endOfLine = about.Text1->cursorRect(end);
    QVERIFY2(about.Text1->viewport()->rect().contains(endOfLine),
        qPrintable(QStringLiteral("line ends at %1,%2").arg(endOfLine.right()).arg(endOfLine.bottom())));
    // The end must be visible with the box still at its top, not because it scrolled down.
    QCOMPARE(about.Text1->verticalScrollBar()->value(), 0);
}

void TestAbout::siteLabels_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("quillet");
    QTest::addColumn<QStringList>("opened"); // after a click on Label2, then on Label3

    // The product address opens without its final "/", just as its label shows it.
    QTest::newRow("configured") << "http://127.0.0.1/orvane/"
                                << "http://127.0.0.1/quillet"
                                << QStringList { "http://127.0.0.1/orvane", "http://127.0.0.1/quillet" };
    // Without an address a click does nothing: no link is opened and no message appears.
    QTest::newRow("not configured") << ""
                                    << "" << QStringList();
}

void TestAbout::siteLabels()
{
    QFETCH(QString, product);
    QFETCH(QString, quillet);
    QFETCH(QStringList, opened);

    writeStoredSetting(QStringLiteral("网址"), QStringLiteral("产品网址"), product);
    writeStoredSetting(QStringLiteral("网址"), QStringLiteral("Quillet网址"), quillet);
    MessageRecorder messages;
    About about(nullptr);
    about.show();
    QTest::mouseClick(about.Label2, Qt::LeftButton);
    QTest::mouseClick(about.Label3, Qt::LeftButton);
    QCOMPARE(m_opened, opened);
    QVERIFY(messages.shown.isEmpty());
}

void TestAbout::systemInformationUnavailable()
{
    MessageRecorder messages;
    About about(nullptr);
    about.show();
    QString value = QStringLiteral("before");
    // HKEY_LOCAL_MACHINE has its top bit set, so as a signed 32-bit number it becomes 0x80000002 -
    // 2^32 = -2147483646. With nothing registered the lookup fails and empties value.
    QVERIFY(!about.GetKeyValue(static_cast<qint32>(0x80000002),
        QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), value));
    QCOMPARE(value, QString());
    QTest::mouseClick(about.Command3, Qt::LeftButton);
    // Exactly one plain message is expected, and the window stays open after it.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().first, MessageKind::Plain);
    QCOMPARE(messages.lastText(), QStringLiteral("此时系统信息不可用"));
    QVERIFY(about.isVisible());
}

void TestAbout::okCloses()
{
    About about(nullptr);
    // exec blocks until the window closes, so the click has to be arranged beforehand.
    auto shown = onNextWindow<About>([](About *window) { QTest::mouseClick(window->Command2, Qt::LeftButton); });
    // Ends exec after five seconds instead of letting the test hang; the result 42 marks that way
    // out. With about as context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(5000, &about, [&about] { about.done(42); }); // a click that did nothing
    QVERIFY(about.exec() != 42);
}

void TestAbout::openURL_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("address") << "http://127.0.0.1/download.htm" << false
                             << QStringList { "http://127.0.0.1/download.htm" };
    // "?" and "&" must arrive unchanged, and newWindow makes no difference to the link passed on.
    QTest::newRow("new window") << "http://127.0.0.1/a?b=c&d" << true << QStringList { "http://127.0.0.1/a?b=c&d" };
    // An empty address is ignored silently, whichever way newWindow is set.
    QTest::newRow("empty") << "" << false << QStringList();
    QTest::newRow("empty, new window") << "" << true << QStringList();
}

void TestAbout::openURL()
{
    QFETCH(QString, url);
    QFETCH(bool, newWindow);
    QFETCH(QStringList, opened);

    MessageRecorder messages;
    OpenURL(url, newWindow);
    QCOMPARE(m_opened, opened);
    QVERIFY(messages.shown.isEmpty());
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
