// The web-import window with the real browser, against a history site served on 127.0.0.1.
#include "common/drawlist.h"
#include "common/processvalues.h"
#include "loopbackserver.h"
#include "main/ui/mainform.h"
#include "messagerecorder.h"
#include "nextwindow.h"
#include "online/ui/formsearchpic.h"
#include "platform/gui/application.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <QUrlQuery>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// Doubles as the key of the page without a number, which the window opens first. Page 1 of a
// numbered run is a different key, pageKey(1), so a test that needs both has to set both.
const std::string historyPath = "/zhcw/inc/ssq/ssq_wqhg.jsp";

// A history site on the shared loopback server, in the test's own event loop (the window's
// waits keep it running). Pages are keyed by path, plus "?pageNum=N" when asked.
class Site
{
public:
    // The handler captures this, so a Site has to stay at one address while its server answers;
    // the fixture holds it by pointer.
    Site()
    {
        m_server.respond = [this](const QByteArray &request) { return answer(request); };
    }
    QString root() const { return m_server.url(QString()); }
    QString firstPage() const { return root() + QString::fromStdString(historyPath); }
    QString page(int n) const { return firstPage() + QStringLiteral("?pageNum=%1").arg(n); }
    // A page that hangs sends half its body and then nothing, until the browser gives up.
    void set(const std::string &key, const QString &html, bool hangs = false)
    {
        // Stored as UTF-8 to match the charset announced in answer(). Setting a key again replaces
        // the page, but a hang once asked for stays in force.
        m_pages[QString::fromStdString(key)] = html.toUtf8();
        if (hangs)
            m_hanging.insert(QString::fromStdString(key));
    }
    // The whole answer to a path, status line and headers included.
    void setAnswer(const std::string &key, const QByteArray &whole) { m_answers[QString::fromStdString(key)] = whole; }
    // Keys in the order of arrival, with repeats, missing pages and whatever else the browser asks
    // for. Tests that count history pages therefore filter for "pageNum=" first.
    QStringList requests() const { return m_requests; }

private:
    // Turns a request into a key and picks the answer: a whole answer set by hand wins, then a
    // hanging page, then an ordinary page, and otherwise a 404 with a body that has no table.
    QByteArray answer(const QByteArray &request)
    {
        // The request line reads "GET /path?query HTTP/1.1", so the second word is the target;
        // value() gives an empty one if the line is too short.
        const QUrl url(QString::fromLatin1(request.split(' ').value(1)));
        QString key = url.path();
        const QUrlQuery query(url);
        if (query.hasQueryItem("pageNum"))
            key += "?pageNum=" + query.queryItemValue("pageNum");
        // Recorded before the answer is chosen, so a test can see that a hanging page has been
        // asked for while the browser is still waiting for its second half.
        m_requests.append(key);
        if (m_answers.contains(key))
            return m_answers.value(key);
        const bool found = m_pages.contains(key);
        const QByteArray body = found ? m_pages.value(key) : QByteArray("<html><body>missing</body></html>");
        const QByteArray type = "Content-Type: text/html; charset=utf-8\r\n";
        // The length header promises the full body while half of it follows, which keeps the
        // browser loading.
        if (m_hanging.contains(key)) {
            // Without "Connection: close" the server keeps the connection open after the half.
            return "HTTP/1.1 200 OK\r\n" + type + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                + body.left(body.size() / 2);
        }
        // The leading colons are needed: inside the class the plain name means this member, not
        // the free function that builds a response.
        return ::answer(found ? "200 OK" : "404 Not Found", body, type);
    }

    LoopbackServer m_server;
    QMap<QString, QByteArray> m_pages;
    QSet<QString> m_hanging;
    QMap<QString, QByteArray> m_answers;
    QStringList m_requests;
};

// The server's key for page n, without host; Site::page() gives the full address of the same page.
// pageKey(2) ends in "?pageNum=2".
std::string pageKey(int n)
{
    return historyPath + "?pageNum=" + std::to_string(n);
}

// A page laid out as the operator's: a title row, a heading row, 20 draws whose numbers are
// glued <em> pairs, and a footer row of links. Draw i has reds 01..06 and blue i.
QString historyPage(const QString &root, int firstIssue, const QString &before = QString())
{
    QString rows;
    for (int i = 0; i < 20; ++i) {
        QString numbers;
        // The blue ball is i % 16 + 1, so it runs from 01 to 16 and starts over: draw 0 has 01,
        // draw 15 has 16, draw 19 has 04. No blank stands between the pairs, so the reader has to
        // split "01020304050601" itself.
        for (int ball : { 1, 2, 3, 4, 5, 6, i % 16 + 1 })
            numbers += QStringLiteral("<em>%1</em>").arg(ball, 2, 10, QLatin1Char('0'));
        // The date depends on the row alone, so pages with different issues repeat the same twenty
        // dates; the issue number is what tells their draws apart.
        rows += QStringLiteral("<tr><td>2020-01-%1</td><td>%2</td><td>%3</td><td>1</td><td>2</td><td>3</td>"
                               "<td>详细</td></tr>")
                    .arg(i + 1, 2, 10, QLatin1Char('0'))
                    .arg(firstIssue + i)
                    .arg(numbers);
    }
    // One link of each sort that linksRetargeted() tells apart: a history page with a number by
    // absolute and by relative address, the history page without a number, and a page elsewhere.
    const QString links = QStringLiteral("<a id='next' href='%1/zhcw/inc/ssq/ssq_wqhg.jsp?pageNum=2'>下一页</a>"
                                         "<a id='relative' href='ssq_wqhg.jsp?pageNum=3'>3</a>"
                                         "<a id='top' href='%1/zhcw/inc/ssq/ssq_wqhg.jsp'>首页</a>"
                                         "<a id='away' href='/elsewhere.html'>别处</a>")
                              .arg(root);
    // All three texts go in with one arg() call, so a percent sign inside an inserted text is not
    // taken for a marker. The text in "before" stands ahead of the draws' table, which lets a test
    // add a script or another table there.
    return QStringLiteral("<html><head><meta charset='utf-8'></head><body>%1<table>"
                          "<tr><td colspan='7'>双色球开奖结果</td></tr>"
                          "<tr><th>开奖日期</th><th>期号</th><th>中奖号码</th><th>销售额</th><th>一等奖</th>"
                          "<th>二等奖</th><th>详细</th></tr>%2<tr><td colspan='7'>%3</td></tr></table></body></html>")
        .arg(before, rows, links);
}

// A page with neither table nor links, for places where nothing may be imported.
QString plainPage(const QString &text)
{
    return QStringLiteral("<html><body><p>%1</p></body></html>").arg(text);
}

// The answer of a script run in the page's own world.
QVariant evaluate(QWebEngineView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    // The script runs asynchronously and its answer arrives through the event loop, so the loop
    // below has to keep turning until the callback has set done.
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 10000)
        QTest::qWait(10);
    // A text instead of an empty value, so a comparison that expects an empty result cannot pass
    // because the page stayed mute for ten seconds.
    return done ? result : QVariant(QStringLiteral("no answer"));
}

// Whether the document on screen is the page at `url`, loaded to its end. Asked of the page
// itself: the view's address changes before the new document is there.
bool loaded(FormSearchPic &window, const QString &url)
{
    // The loading state is asked first; while it is set, no script is sent. The address goes
    // through QUrl so that both sides are compared in a normalised spelling.
    return !window.WebBrowser1->page()->isLoading()
        && evaluate(window.WebBrowser1, "location.href + ' ' + document.readyState").toString()
        == QUrl(url).toString() + " complete";
}

// Once clicked, the page asks the browser to hold it when it is to be left ("leave this
// page?"), in both ways a page can; a browser asks only after the user has touched the page.
const QString holdOnLeave = QStringLiteral(
    "<script>document.addEventListener('click', function () {"
    " window.onbeforeunload = function (e) { e.preventDefault(); e.returnValue = '留下'; return '留下'; };"
    " window.addEventListener('beforeunload', function (e) { e.preventDefault(); e.returnValue = '留下'; });"
    " document.title = 'held'; });</script>");

// A click of the user's on the page, at `pos` in the view.
void clickPage(FormSearchPic &window, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    // The web view hands its input to an inner widget, which is its focus proxy. A click sent to
    // the view itself would not reach the page.
    QTest::mouseClick(window.WebBrowser1->focusProxy(), button, {}, pos);
}

// Clicks a page of holdOnLeave; whether its handler is armed.
bool holdPage(FormSearchPic &window)
{
    // A real mouse event is needed, since a click made by script does not count as the user
    // touching the page.
    clickPage(window, QPoint(5, 5));
    QElapsedTimer clock;
    clock.start();
    // The page sets this title after both leave handlers are in place, so reading "held" proves
    // that the next navigation will meet them.
    while (evaluate(window.WebBrowser1, "document.title").toString() != "held" && clock.elapsed() < 10000)
        QTest::qWait(20);
    return evaluate(window.WebBrowser1, "document.title").toString() == "held";
}

// User plus system time of the calling thread, with microseconds divided by 1e6. The browser's own
// threads and processes are left out, so the difference of two readings shows whether the window's
// wait was spinning.
double mainThreadCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
} // namespace

// Each test fills the site with pages, builds the window on a draw list and drives it by clicks or
// scripts. The window's address comes from Shared::开奖网址, so init() has to set it before a window
// exists. A click on 下一页 or 导入全部页数据 returns when its wait or run is over; whatever must happen in
// between is put on a timer beforehand.
class TestFormSearchPic : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void windowAsDesigned();
    void importPageOnScreen_data();
    void importPageOnScreen();
    void nextPageFollowsThePages();
    void allPagesImport();
    void wholeSiteImport();
    void pageThatNeverCompletes();
    void closingStopsTheRun_data();
    void closingStopsTheRun();
    void pagesStaySilent();
    void linksRetargeted();
    void leaveQuestionHoldsNothing();
    void loadEndingNotOkIsTracked_data();
    void loadEndingNotOkIsTracked();
    void browserMenuInChinese_data();
    void browserMenuInChinese();
    void escapeKeepsTheWindow();
    void programEndStopsTheRun_data();
    void programEndStopsTheRun();

private:
    // Replaced in init(), so pages, hangs and recorded requests do not carry over from one test or
    // data row to the next.
    std::unique_ptr<Site> m_site;
};

// Qt Test calls this before every test function and again for every data row, but after the _data
// function has built its rows.
void TestFormSearchPic::init()
{
    resetTestHome();
    m_site = std::make_unique<Site>();
    Shared::开奖网址 = m_site->root();
}

void TestFormSearchPic::windowAsDesigned()
{
    m_site->set(historyPath, historyPage(m_site->root(), 2020001));
    DrawList list;
    FormSearchPic window(list, nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("在线导入开奖历史到主界面列表"));
    QCOMPARE(window.size(), QSize(873, 579));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const QList<QPushButton *> buttons { window.Command1, window.Command2, window.Command6, window.Command3 };
    const QStringList captions { "数据首页", "下一页", "导入当前页数据", "导入全部页数据" };
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->text(), captions.at(i));
        // right() is the last pixel inside a button, so this demands left-to-right order without
        // overlap, while touching buttons would pass.
        if (i > 0)
            QVERIFY(buttons.at(i)->x() > buttons.at(i - 1)->geometry().right());
    }
    QCOMPARE(window.Label1->text(), QStringLiteral("欢迎使用Orvane软件！"));
    QCOMPARE(window.Picture1->geometry(), QRect(3, 26, 867, 527));
    QCOMPARE(window.WebBrowser1->geometry(), QRect(QPoint(0, 0), window.Picture1->size()));
    QCOMPARE(window.panels[0]->text(), QStringLiteral("Orvane软件"));
    QCOMPARE(window.panels[1]->text(), QStringLiteral("目前是第1页。"));
    QCOMPARE(window.当前页号, 1);
    // The opening load does not leave the waiting flag set; the flag belongs to the waits that the
    // buttons start.
    QVERIFY(!window.页面加载中);
    // The window has not been shown or clicked, so building it is enough to open the first page.
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);
}

void TestFormSearchPic::importPageOnScreen_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("count");
    const QString root = "%ROOT%"; // the site of each run is started afterwards
    QTest::newRow("history page") << historyPage(root, 2020001) << 20;
    // The import reads the first table of the page. With a navigation table ahead of it, the
    // twenty draws in the second are not found and the report says 0.
    QTest::newRow("draws in the second table")
        << historyPage(root, 2020001, "<table><tr><td>导航</td></tr></table>") << 0;
    QTest::newRow("no table") << plainPage("维护中") << 0;
}

void TestFormSearchPic::importPageOnScreen()
{
    QFETCH(QString, page);
    QFETCH(int, count);
    // Puts the running site's root into the links; the rows were built before this site existed.
    m_site->set(historyPath, page.replace("%ROOT%", m_site->root()));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);

    MessageRecorder messages;
    QTest::mouseClick(window.Command6, Qt::LeftButton);
    QCOMPARE(list.count(), count);
    // the same page again adds nothing but is counted again
    QTest::mouseClick(window.Command6, Qt::LeftButton);
    QCOMPARE(list.count(), count);
    // The message counts rows read, not rows added: both clicks on the history page report 20
    // although the second adds nothing. A page without usable draws still gets its message, with
    // 0.
    const QString text = QStringLiteral("已经导入数据：%1条。").arg(count);
    QCOMPARE(messages.shown,
        (QList<QPair<MessageKind, QString>> {
            { MessageKind::Information, text }, { MessageKind::Information, text } }));
    if (count > 0) {
        QCOMPARE(list.issue(0), QStringLiteral("2020001"));
        // Six reds, the blue ball and a closing 00 as eighth number. The blue of draw 0 is 01,
        // that of draw 19 is 19 % 16 + 1 = 04.
        QCOMPARE(list.numberText(0), QStringLiteral("01 02 03 04 05 06 01 00"));
        QCOMPARE(list.numberText(19), QStringLiteral("01 02 03 04 05 06 04 00"));
    }
}

void TestFormSearchPic::nextPageFollowsThePages()
{
    // Page 1 is opened without a number, the others with one. The issues run on from page to page,
    // so page 3 starts at 2020001 + 40 = 2020041.
    for (int n = 1; n <= 3; ++n)
        m_site->set(n == 1 ? historyPath : pageKey(n), historyPage(m_site->root(), 2020001 + 20 * (n - 1)));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);

    for (int n = 2; n <= 3; ++n) {
        bool disabledWhileWaiting = false;
        // Queued before the click, because the click does not return until the page is there. The
        // timer fires inside that wait and sees the button as the user would.
        QTimer::singleShot(0, &window, [&] { disabledWhileWaiting = !window.Command2->isEnabled(); });
        QTest::mouseClick(window.Command2, Qt::LeftButton);
        QVERIFY(disabledWhileWaiting);
        QVERIFY(window.Command2->isEnabled());
        QVERIFY(!window.页面加载中);
        QCOMPARE(window.WebBrowser1->url(), QUrl(m_site->page(n)));
        QCOMPARE(window.当前页号, n);
        QCOMPARE(window.panels[1]->text(), QStringLiteral("目前是第%1页。").arg(n));
    }
    // 数据首页 does not wait; the tracking brings the count back once the page is there
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    // The count stood at 3, so reaching 1 shows that the home page was tracked and not merely
    // requested.
    QTRY_COMPARE_WITH_TIMEOUT(window.当前页号, 1, 15000);
    QCOMPARE(window.panels[1]->text(), QStringLiteral("目前是第1页。"));
    // Paging alone adds no draws; that takes one of the import buttons.
    QCOMPARE(list.count(), 0);
}

void TestFormSearchPic::allPagesImport()
{
    // page 3 repeats page 2's draws; page 4 lies past the site's last page
    m_site->set(pageKey(1), historyPage(m_site->root(), 2020001));
    m_site->set(pageKey(2), historyPage(m_site->root(), 2020021));
    m_site->set(pageKey(3), historyPage(m_site->root(), 2020021));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.setPageCount(4);
    window.setPageWaitLimit(5s);
    window.show();

    MessageRecorder messages;
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // Pages 1 to 3 give 20 rows each, hence 60, while the repeated page leaves 40 in the list. The
    // missing fourth page adds nothing and neither stops the run nor brings a message of its own.
    QCOMPARE(messages.shown,
        (QList<QPair<MessageKind, QString>> {
            { MessageKind::Information, QStringLiteral("导入完成! 已经导入数据：60条。") } }));
    QCOMPARE(list.count(), 40);
    QCOMPARE(list.issue(39), QStringLiteral("2020040"));
    QVERIFY(window.Command3->isEnabled());
    // The filter drops the unnumbered opening page. What remains must be each page once and in
    // rising order.
    QStringList asked = m_site->requests().filter("pageNum=");
    QCOMPARE(asked,
        QStringList({ QString::fromStdString(pageKey(1)), QString::fromStdString(pageKey(2)),
            QString::fromStdString(pageKey(3)), QString::fromStdString(pageKey(4)) }));
}

void TestFormSearchPic::wholeSiteImport()
{
    // The operator's site as the run meets it: 85 pages of 20 draws, newest first, and older ones
    // past them that the run does not ask for.
    for (int n = 1; n <= 86; ++n)
        m_site->set(pageKey(n), historyPage(m_site->root(), 2030001 - 20 * n));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.show();

    MessageRecorder messages;
    // No page count is set in this test, so the window's own default of 85 is what gets checked,
    // with its own page wait limit.
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(messages.lastText(), QStringLiteral("导入完成! 已经导入数据：1700条。"));
    QCOMPARE(list.count(), 1700);
    QVERIFY(list.containsKey("A2030000"));
    QVERIFY(list.containsKey("A2028301"));
    // The newest draw of page 86, which is served and could have been read; its absence shows
    // where the run stops.
    QVERIFY(!list.containsKey("A2028300"));
    // Exactly one request for each page, so nothing was asked for twice either.
    QCOMPARE(m_site->requests().filter("pageNum=").size(), 85);
    QCOMPARE(window.当前页号, 85);
}

void TestFormSearchPic::pageThatNeverCompletes()
{
    m_site->set(historyPath, historyPage(m_site->root(), 2020001));
    m_site->set(pageKey(1), historyPage(m_site->root(), 2020001));
    // Announces its full length but sends half, so its load does not finish within the limit set
    // below.
    m_site->set(pageKey(2), historyPage(m_site->root(), 2020021), true);
    m_site->set(pageKey(3), historyPage(m_site->root(), 2020041));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.setPageWaitLimit(1500ms);
    window.setPageCount(3);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);

    // 下一页 gives up after the limit, having slept rather than spun
    bool disabledWhileWaiting = false;
    // Fires a third of the way into the 1500 ms wait, when the button has to be disabled.
    QTimer::singleShot(500, &window, [&] { disabledWhileWaiting = !window.Command2->isEnabled(); });
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = mainThreadCpuSeconds();
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    const double cpu = mainThreadCpuSeconds() - cpuBefore;
    const qint64 elapsed = clock.elapsed();
    // The lower bound allows 50 ms for timer inaccuracy; the upper one shows that the set limit
    // ended the wait.
    QVERIFY2(elapsed >= 1450 && elapsed < 10000, qPrintable(QString::number(elapsed)));
    // Less than half a processor for the time waited: for 1500 ms that is 0.75 s. A wait that
    // polls without sleeping would come close to the full time.
    QVERIFY2(cpu < 0.5 * elapsed / 1000.0, qPrintable(QStringLiteral("%1 s of processor").arg(cpu)));
    QVERIFY(disabledWhileWaiting);
    QVERIFY(window.Command2->isEnabled());
    // The page did not complete, so the count stays on the page before it.
    QCOMPARE(window.当前页号, 1);

    // the all-pages import goes on past it and reads the pages after it
    MessageRecorder messages;
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(messages.shown.size(), 1);
    // The number in the message is left open, because how many draws the half page yields is not
    // fixed here.
    QVERIFY(messages.lastText().startsWith(QStringLiteral("导入完成! 已经导入数据：")));
    QVERIFY(list.containsKey("A2020001"));
    // The last draw of page 3, 2020041 + 19: proof that the run got past the hanging page and read
    // the next one in full.
    QVERIFY(list.containsKey("A2020060"));
    QCOMPARE(window.当前页号, 3);
}

void TestFormSearchPic::closingStopsTheRun_data()
{
    QTest::addColumn<bool>("allPages");
    QTest::addColumn<int>("imported");
    // Both rows expect 20 by different ways: here the page on screen is imported by its button
    // first, below the run itself has read page 1 before it hangs on page 2.
    QTest::newRow("下一页") << false << 20;
    QTest::newRow("导入全部页数据") << true << 20;
}

void TestFormSearchPic::closingStopsTheRun()
{
    QFETCH(bool, allPages);
    QFETCH(int, imported);
    m_site->set(historyPath, historyPage(m_site->root(), 2020001));
    m_site->set(pageKey(1), historyPage(m_site->root(), 2020001));
    m_site->set(pageKey(2), historyPage(m_site->root(), 2020021), true);
    m_site->set(pageKey(3), historyPage(m_site->root(), 2020041));

    // Through the main window's menu, with the full 20 s wait: the run must end at the close.
    MainForm main;
    MessageRecorder messages;
    // Has to be registered before the menu is clicked, since the call that opens the window
    // returns after the window is done.
    auto opened = onNextWindow<FormSearchPic>([&](FormSearchPic *window) {
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*window, m_site->firstPage()), 15000);
        // 下一页 imports nothing, so this gives the launcher something to count after the close.
        if (!allPages)
            QTest::mouseClick(window->Command6, Qt::LeftButton);
        // A child of the window, so the polling ends with it.
        auto *closer = new QTimer(window);
        // The request for page 2 shows that the click below is now inside its wait; closing
        // earlier would not test a running wait.
        connect(closer, &QTimer::timeout, window, [&, window] {
            if (m_site->requests().contains(QString::fromStdString(pageKey(2))))
                window->close();
        });
        // Started before the click, which blocks until the window has been closed.
        closer->start(50);
        QTest::mouseClick(allPages ? window->Command3 : window->Command2, Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    main.menu在线导入最新开奖数据_Click();
    QVERIFY(opened->acted());
    // Below the 20 s page wait, so the close must have cut the wait short. The clock also covers
    // opening the window and loading its first page.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(main.drawList().count(), imported);
    // Page 3 is there to be read, so a run that outlived the window would show up in the requests.
    QVERIFY(!m_site->requests().contains(QString::fromStdString(pageKey(3))));
    // no report of a run that was stopped; only the page import's own message
    QCOMPARE(messages.shown.size(), allPages ? 0 : 1);
    // the launcher counted and split what had come in
    QCOMPARE(main.panels[2]->text(), QStringLiteral("彩票期数：%1").arg(imported));
    QCOMPARE(main.drawList().cell(0, DrawList::FirstBallColumn), QStringLiteral("01"));
    // Six columns after the first red stands the blue ball, 01 for draw 0.
    QCOMPARE(main.drawList().cell(0, DrawList::FirstBallColumn + 6), QStringLiteral("01"));
}

void TestFormSearchPic::pagesStaySilent()
{
    // Every probe records whether its call threw: "blocked" means an exception reached the page,
    // "ran" that the call returned. The results go into the title at load, and then the page tries
    // to close the window.
    const QString probe = QStringLiteral(
        "<script>var r = [];"
        "function probe(name, f) { try { f(); r.push(name + ':ran'); } catch (e) { r.push(name + ':blocked'); } }"
        "probe('alert', function () { alert('a'); });"
        "probe('confirm', function () { confirm('c'); });"
        "probe('showModalDialog', function () { showModalDialog('/popup.html'); });"
        "probe('open', function () { window.open('/popup.html'); });"
        "window.addEventListener('load', function () { document.title = r.join(','); window.close(); });"
        "</script>");
    m_site->set(historyPath,
        QStringLiteral("<html><head>%1</head><body><iframe src='/frame.html'></iframe>"
                       "<a id='blank' href='/popup.html' target='_blank'>x</a></body></html>")
            .arg(probe));
    // The same probe in a frame, because a block placed in the main document alone would leave the
    // frame's own functions working.
    m_site->set("/frame.html", QStringLiteral("<html><head>%1</head><body>frame</body></html>").arg(probe));
    m_site->set("/popup.html", plainPage("popup"));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.show();
    // Counted with the window already shown, so an additional dialog or popup would change the
    // number.
    const int topLevels = QApplication::topLevelWidgets().size();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);

    const QString blocked = "alert:blocked,confirm:blocked,showModalDialog:blocked,open:blocked";
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(window.WebBrowser1, "document.title").toString(), blocked, 10000);
    // The frame comes from the same origin, so the outer page may read its title.
    QCOMPARE(
        evaluate(window.WebBrowser1, "document.querySelector('iframe').contentDocument.title").toString(), blocked);
    evaluate(window.WebBrowser1, "document.getElementById('blank').click(); true");
    // Something that must not happen cannot be waited for, so the browser gets half a second in
    // which to do it.
    QTest::qWait(500);
    QVERIFY(!m_site->requests().contains("/popup.html"));
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
    // The page's window.close() at load must not have closed the real window.
    QVERIFY(window.isVisible());
    QCOMPARE(window.WebBrowser1->url(), QUrl(m_site->firstPage()));
}

void TestFormSearchPic::linksRetargeted()
{
    m_site->set(historyPath, historyPage(m_site->root(), 2020001));
    m_site->set(pageKey(2), historyPage(m_site->root(), 2020021));
    // The same table and links under another path, so that the address alone can make the
    // difference.
    m_site->set("/plain.html", historyPage(m_site->root(), 2020041));
    m_site->set("/elsewhere.html", plainPage("elsewhere"));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);

    const QString targets = "['next', 'relative', 'top', 'away'].map(function (id) {"
                            " return document.getElementById(id).target; }).join(',')";
    // only links to history pages with a page number stay in the window
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(window.WebBrowser1, targets).toString(), QString(",,_blank,_blank"), 10000);
    // A link sent to a new window leads nowhere, as the missing request and the unchanged address
    // show.
    evaluate(window.WebBrowser1, "document.getElementById('away').click(); true");
    QTest::qWait(500);
    QVERIFY(!m_site->requests().contains("/elsewhere.html"));
    QCOMPARE(window.WebBrowser1->url(), QUrl(m_site->firstPage()));

    evaluate(window.WebBrowser1, "document.getElementById('next').click(); true");
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->page(2)), 15000);
    // The page was reached by a link and no button was used, so the number must have come from
    // tracking the loaded address.
    QTRY_COMPARE_WITH_TIMEOUT(window.当前页号, 2, 5000);
    // Targets belong to a document, so the new page needs its links changed anew.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(window.WebBrowser1, targets).toString(), QString(",,_blank,_blank"), 10000);

    // a page that is not a history page keeps its links
    window.WebBrowser1->setUrl(QUrl(m_site->root() + "/plain.html"));
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->root() + "/plain.html"), 15000);
    // Gives a wrongly made change time to appear before the targets are read once.
    QTest::qWait(200);
    QCOMPARE(evaluate(window.WebBrowser1, targets).toString(), QString(",,,"));
    // The page has no history address, so the last known number is kept.
    QCOMPARE(window.当前页号, 2);
}

void TestFormSearchPic::leaveQuestionHoldsNothing()
{
    // All pages carry the leave handler, the run's included, so each press of a button below
    // starts from a page that can be armed.
    for (int n = 1; n <= 3; ++n)
        m_site->set(pageKey(n), historyPage(m_site->root(), 2020001 + 20 * (n - 1), holdOnLeave));
    m_site->set(historyPath, historyPage(m_site->root(), 2020001, holdOnLeave));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.setPageWaitLimit(5s);
    window.setPageCount(3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int topLevels = QApplication::topLevelWidgets().size();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);

    // A newly loaded page is not armed until it is clicked, which is why this step comes back
    // before every way of leaving: next page, home page and the whole run.
    QVERIFY(holdPage(window));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    // Asked once without retrying: the click has waited for the page, so it must be complete by
    // now.
    QVERIFY(loaded(window, m_site->page(2)));
    QCOMPARE(window.当前页号, 2);

    QVERIFY(holdPage(window));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(window.当前页号, 1, 5000);

    QVERIFY(holdPage(window));
    MessageRecorder messages;
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(messages.lastText(), QStringLiteral("导入完成! 已经导入数据：60条。"));
    // Three pages of different issues, so read and added agree at 60.
    QCOMPARE(list.count(), 60);
    // and the question was never put to the user
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
}

void TestFormSearchPic::loadEndingNotOkIsTracked_data()
{
    QTest::addColumn<QByteArray>("reply");
    // Neither answer brings a document that could replace the page, so the browser stays where it
    // was and the navigation counts as failed.
    QTest::newRow("sent to an empty answer (204)")
        << QByteArray("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    QTest::newRow("sent to a download") << answer("200 OK", "1,2,3\n",
        "Content-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"draws.csv\"\r\n");
}

void TestFormSearchPic::loadEndingNotOkIsTracked()
{
    QFETCH(QByteArray, reply);
    m_site->set(historyPath, historyPage(m_site->root(), 2020001));
    // The load event comes after the page's content is there, so the draws and links are complete
    // when the page tries to leave.
    m_site->set(pageKey(2),
        historyPage(m_site->root(), 2020021,
            "<script>addEventListener('load', function () { location.href = '/away'; });</script>"));
    m_site->set(pageKey(3), historyPage(m_site->root(), 2020041));
    m_site->setAnswer("/away", reply);
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.setPageWaitLimit(5s);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);

    // Page 2 sends itself away as it loads; the browser keeps it, and its load ends "not ok".
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_site->requests().contains("/away"), 5000);
    QVERIFY(loaded(window, m_site->page(2)));
    // Page 2 has to be counted by what is on screen, not by whether the load reported success.
    QCOMPARE(window.当前页号, 2);
    QCOMPARE(window.panels[1]->text(), QStringLiteral("目前是第2页。"));
    const QString targets = "['next', 'relative', 'top', 'away'].map(function (id) {"
                            " return document.getElementById(id).target; }).join(',')";
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(window.WebBrowser1, targets).toString(), QString(",,_blank,_blank"), 5000);

    // Starts from the tracked number: had page 2 not been counted, this would ask for page 2
    // again.
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    QVERIFY(loaded(window, m_site->page(3)));
    QCOMPARE(window.当前页号, 3);
}

void TestFormSearchPic::browserMenuInChinese_data()
{
    QTest::addColumn<QString>("place"); // a script that selects what it needs and gives the point
    QTest::addColumn<QStringList>("items");
    const QStringList moves { "后退", "前进", "刷新" };
    // Twenty pixels to the right of the table and near the top, where there is neither link nor
    // text.
    QTest::newRow("blank") << "(function () { var r = document.querySelector('table').getBoundingClientRect();"
                              " return [Math.round(r.right) + 20, 10]; })()"
                           << moves;
    // The link is in the last row and may lie below the visible part, so it is scrolled into view
    // before its place is measured. The menu offers nothing extra for a link.
    QTest::newRow("link") << "(function () { var link = document.getElementById('away'); link.scrollIntoView();"
                             " var r = link.getBoundingClientRect();"
                             " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()"
                          << moves;
    // Selects the first cell and gives its centre, so that the right click lands on the selection
    // and the copy entry is offered.
    QTest::newRow("selection") << "(function () { var cell = document.querySelector('td');"
                                  " var range = document.createRange(); range.selectNodeContents(cell);"
                                  " getSelection().removeAllRanges(); getSelection().addRange(range);"
                                  " var r = cell.getBoundingClientRect();"
                                  " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()"
                               << QStringList { "复制" } + moves;
}

void TestFormSearchPic::browserMenuInChinese()
{
    QFETCH(QString, place);
    QFETCH(QStringList, items);
    m_site->set(historyPath, historyPage(m_site->root(), 2020001));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);

    // The script's array arrives as a list of two numbers; a missing answer is a plain text and
    // gives no such pair, which the size check catches.
    const QVariantList point = evaluate(window.WebBrowser1, place).toList();
    QCOMPARE(point.size(), 2);
    clickPage(window, QPoint(point.at(0).toInt(), point.at(1).toInt()), Qt::RightButton);
    QMenu *menu = nullptr;
    // The assignment in the condition is meant: the menu opens some time after the click, and the
    // macro repeats until a popup menu is active.
    QTRY_VERIFY_WITH_TIMEOUT(menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()), 5000);
    QStringList shown;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            shown.append(action->text());
    // Closed before the comparison, since a failing QCOMPARE leaves the function at once and the
    // popup would stay open.
    menu->close();
    QCOMPARE(shown, items);
}

void TestFormSearchPic::escapeKeepsTheWindow()
{
    m_site->set(historyPath, historyPage(m_site->root(), 2020001));
    DrawList list;
    FormSearchPic window(list, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY_WITH_TIMEOUT(loaded(window, m_site->firstPage()), 15000);
    // Focus goes to a button of the window and not to the page, so the key is handled by the
    // window's own widgets.
    window.Command2->setFocus();

    QTest::keyClick(window.Command2, Qt::Key_Escape);
    QTest::qWait(300);

    QVERIFY(window.isVisible());
    // Closing on purpose still works, so the window ignores Escape and not closing as such.
    window.close();
    QVERIFY(!window.isVisible());
}

void TestFormSearchPic::programEndStopsTheRun_data()
{
    QTest::addColumn<bool>("signal");
    // The real signal path, once per process: a second arming would find it spent.
    QTest::newRow("SIGTERM") << true;
    QTest::newRow("the unload, as the session's end runs it") << false;
}

void TestFormSearchPic::programEndStopsTheRun()
{
    QFETCH(bool, signal);
    m_site->set(historyPath, historyPage(m_site->root(), 2020001));
    m_site->set(pageKey(1), historyPage(m_site->root(), 2020001));
    m_site->set(pageKey(2), historyPage(m_site->root(), 2020021), true);
    m_site->set(pageKey(3), historyPage(m_site->root(), 2020041));

    // As the program runs: the main window, its end armed, the event loop of the application.
    MainForm main;
    // The handlers refer to main, which lives until this function returns, after the event loop
    // has ended.
    if (signal)
        endRunOnSessionEnd([&main] { main.Form_Unload(); }, [&main] { main.saveRun(); });
    // Stays invalid until the end is set off, which lets the check after the loop tell a real end
    // from a run that never got that far.
    QElapsedTimer sinceEnd;
    // Everything starts from inside exec(), because the end under test has to leave the
    // application's own loop as well as the window's nested waits.
    QTimer::singleShot(0, &main, [&] {
        auto opened = onNextWindow<FormSearchPic>([&](FormSearchPic *window) {
            // Bounds the run that would go on with the end put off (the page wait stays 20 s).
            window->setPageCount(3);
            QDeadlineTimer deadline(15000);
            // Falls through after 15 s even if the page is not there, so the run is started in
            // either case and the loop outside comes to an end.
            while (!loaded(*window, m_site->firstPage()) && !deadline.hasExpired())
                QTest::qWait(20);
            auto *ender = new QTimer(window);
            connect(ender, &QTimer::timeout, window, [&, ender] {
                if (!m_site->requests().contains(QString::fromStdString(pageKey(2))))
                    return;
                // Stopped first, so that further ticks cannot set off the end a second time or
                // restart the clock.
                ender->stop();
                sinceEnd.start();
                if (signal)
                    ::kill(::getpid(), SIGTERM);
                else
                    main.Form_Unload();
            });
            ender->start(50);
            // Blocks in the run; page 1 is imported and page 2 hangs when the timer steps in.
            QTest::mouseClick(window->Command3, Qt::LeftButton);
        });
        main.menu在线导入最新开奖数据_Click();
        QCoreApplication::exit(0); // should the end not have come, the test still ends
    });
    QCOMPARE(QCoreApplication::exec(), 0);

    QVERIFY(sinceEnd.isValid());
    // Half the 20 s page wait: the end must have broken off the wait for page 2.
    QVERIFY2(sinceEnd.elapsed() < 10000, qPrintable(QString::number(sinceEnd.elapsed())));
    QVERIFY(!m_site->requests().contains(QString::fromStdString(pageKey(3))));
    QCOMPARE(main.drawList().count(), 20);
    // the unload saved the draws of the run
    const QByteArray saved = readBytes(homeFile("list.kvx"));
    // One line for each draw, closed by CR LF: the 20 draws of page 1.
    QCOMPARE(saved.count("\r\n"), 20);
    QVERIFY(saved.startsWith("2020001*=*01 02 03 04 05 06 01 00*=*"));
}

int main(int argc, char *argv[])
{
    // As the program does: the browser's sandbox goes off for root only.
    if (!prepareApplication(argc, argv))
        return 1;
    // Created after prepareApplication(), which has to come first; that order is why the test has
    // a main of its own and does not use QTEST_MAIN.
    QApplication app(argc, argv);
    TestFormSearchPic test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formsearchpic.moc"
