#pragma once

#include <QDialog>

#include <chrono>
#include <functional>

class DrawList;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;
class SilentWebPage;

// "在线导入开奖历史到主界面列表": the operator's history pages in an embedded browser, and the
// import of the page on screen or of all pages into the draw list. Closing the window, or the
// end of the program, stops a wait or an all-pages import at once; the rows handed over so far
// stay in the list. Only the close box closes it.
class FormSearchPic : public QDialog
{
    Q_OBJECT
public:
    FormSearchPic(DrawList &list, QWidget *parent);
    ~FormSearchPic() override;

    void Form_Load();
    void Command1_Click(); // 数据首页
    void Command2_Click(); // 下一页
    void Command6_Click(); // 导入当前页数据
    void Command3_Click(); // 导入全部页数据

    // Hands every draw row of the first table on screen to the draw-line parser; returns the
    // rows handed over, those whose issue was in the list already included.
    int 导入当前页数据();
    // Sets target "_blank" on every link of the current document (at most 10001) that does not
    // lead to another history page; since no window opens, only those links stay usable.
    void 全部链接在新窗口打开();

    // The browser's events. The top-level load has ended, whatever its outcome (the page
    // tracking); a page asks for a new window (refused); a page script asks to close the window
    // (ignored).
    void WebBrowser1_DocumentComplete();
    void WebBrowser1_NewWindow2(QWebEngineNewWindowRequest &request);
    void WebBrowser1_WindowClosing();

    // The history page taken to be on screen.
    int 当前页号 = 1;
    // From the start of a 下一页 or all-pages navigation to the next top-level completion.
    bool 页面加载中 = false;

    // For tests: the limit of each page wait (20 s) and the pages of the all-pages import (85).
    void setPageWaitLimit(std::chrono::milliseconds limit) { m_pageWaitLimit = limit; }
    void setPageCount(int count) { m_pageCount = count; }

    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command3 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Picture1 = nullptr;
    QWebEngineView *WebBrowser1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *panels[2] = {};

private:
    void navigate(const QString &url);
    // The browser's right-click menu, in Chinese and with only what works in this window.
    void showBrowserMenu(const QPoint &pos);
    // Lets events run, without spinning, until the top-level page is complete, the window has
    // closed, the program is ending or the limit has passed; a time-out is not told apart.
    void 等待页面();
    void waitFor(const std::function<bool()> &done);
    void wakeWaits();
    // Runs a script in the program's own world, away from the page's scripts, and waits for
    // its value; an invalid value when it does not come within the page wait limit.
    QVariant runScript(const QString &script);
    void installNavigationScripts();

    DrawList &m_list;
    QWebEngineProfile *m_profile = nullptr;
    SilentWebPage *m_page = nullptr;
    std::chrono::milliseconds m_pageWaitLimit { 20000 };
    int m_pageCount;
    // The window has closed or the program is ending: no wait or run goes on.
    bool m_stopped = false;
    struct Wait;
    QList<Wait *> m_waits;
};
