#include "online/ui/formsearchpic.h"

#include "common/drawline.h"
#include "common/processvalues.h"
#include "online/historysite.h"
#include "online/historytable.h"
#include "online/ui/silentwebpage.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/windowhelpers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <climits>
#include <memory>
#include <optional>

namespace {
constexpr int maxRetargetedLinks = 10001;

// A text as a JavaScript string literal, so a configured address cannot break out of a script.
QString scriptString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QList<QStringList> tableRows(const QVariant &value)
{
    QList<QStringList> rows;
    for (const QVariant &row : value.toList()) {
        QStringList cells;
        for (const QVariant &cell : row.toList())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}
} // namespace

struct FormSearchPic::Wait
{
    QEventLoop loop;
    bool woken = false; // by this window's own timer or wake-up
};

FormSearchPic::FormSearchPic(DrawList &list, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
    , m_pageCount(historyPageCount)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("在线导入开奖历史到主界面列表"));
    setFixedSize(873, 579);
    // A stray Escape neither closes the window nor ends a running import: only the close box does.
    keepOpenOnEscape(*this);

    Command1 = new QPushButton(QStringLiteral("数据首页"), this);
    Command1->setGeometry(3, 2, 75, 22);
    Command2 = new QPushButton(QStringLiteral("下一页"), this);
    Command2->setGeometry(82, 2, 75, 22);
    Command6 = new QPushButton(QStringLiteral("导入当前页数据"), this);
    Command6->setGeometry(161, 2, 105, 22);
    Command3 = new QPushButton(QStringLiteral("导入全部页数据"), this);
    Command3->setGeometry(270, 2, 105, 22);
    Label1 = new QLabel(QStringLiteral("欢迎使用Orvane软件！"), this);
    Label1->setGeometry(600, 2, 267, 22);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Picture1 = new QFrame(this);
    Picture1->setGeometry(3, 26, 867, 527);

    // A profile of this window alone, kept in memory: no page leaves cookies, storage or cache
    // on disk, and downloads are refused because nothing accepts them.
    m_profile = new QWebEngineProfile(this);
    m_page = new SilentWebPage(m_profile, this);
    WebBrowser1 = new QWebEngineView(Picture1);
    WebBrowser1->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] { WebBrowser1_DocumentComplete(); });
    connect(m_page, &QWebEnginePage::newWindowRequested, this, &FormSearchPic::WebBrowser1_NewWindow2);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &FormSearchPic::WebBrowser1_WindowClosing);
    WebBrowser1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WebBrowser1, &QWidget::customContextMenuRequested, this, &FormSearchPic::showBrowserMenu);
    m_page->action(QWebEnginePage::Copy)->setText(QStringLiteral("复制"));
    m_page->action(QWebEnginePage::Back)->setText(QStringLiteral("后退"));
    m_page->action(QWebEnginePage::Forward)->setText(QStringLiteral("前进"));
    m_page->action(QWebEnginePage::Reload)->setText(QStringLiteral("刷新"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 553, 873, 26);
    panels[0] = new QLabel(QStringLiteral("Orvane软件"), StatusBar1);
    panels[0]->setFixedWidth(96);
    panels[1] = new QLabel(StatusBar1);
    StatusBar1->addWidget(panels[0]);
    StatusBar1->addWidget(panels[1], 1);

    connect(Command1, &QPushButton::clicked, this, &FormSearchPic::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormSearchPic::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &FormSearchPic::Command6_Click);
    connect(Command3, &QPushButton::clicked, this, &FormSearchPic::Command3_Click);
    // Closing the window ends a running wait and import.
    connect(this, &QDialog::finished, this, [this] {
        m_stopped = true;
        wakeWaits();
    });

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

FormSearchPic::~FormSearchPic()
{
    // The page goes before its profile.
    delete WebBrowser1;
    delete m_page;
}

void FormSearchPic::Form_Load()
{
    Picture1->setFrameShape(QFrame::NoFrame);
    installNavigationScripts();
    navigate(QStringLiteral("about:blank"));
    WebBrowser1->setGeometry(0, 0, Picture1->width(), Picture1->height());
    navigate(firstHistoryPageUrl(Shared::开奖网址));
    panels[1]->setText(QStringLiteral("目前是第1页。"));
    当前页号 = 1;
}

void FormSearchPic::installNavigationScripts()
{
    // In the page and in every frame, at each navigation and before the page's own scripts.
    const QStringList sources { QStringLiteral("window.alert=null;"), QStringLiteral("window.confirm=null;"),
        QStringLiteral("window.showModalDialog=null;"), QStringLiteral("window.open=null;") };
    for (int i = 0; i < sources.size(); ++i) {
        QWebEngineScript script;
        script.setName(QStringLiteral("guard%1").arg(i));
        script.setSourceCode(sources.at(i));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(true);
        m_page->scripts().insert(script);
    }
}

void FormSearchPic::showBrowserMenu(const QPoint &pos)
{
    // Saving a page, its source and new windows lead nowhere here: downloads and windows are
    // refused. Copy is there while the page has a selection.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QWebEngineContextMenuRequest *request = WebBrowser1->lastContextMenuRequest();
    if (request && !request->selectedText().isEmpty()) {
        menu->addAction(m_page->action(QWebEnginePage::Copy));
        menu->addSeparator();
    }
    for (QWebEnginePage::WebAction action : { QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload })
        menu->addAction(m_page->action(action));
    menu->popup(WebBrowser1->mapToGlobal(pos));
}

void FormSearchPic::navigate(const QString &url)
{
    WebBrowser1->setUrl(QUrl(url));
}

void FormSearchPic::Command1_Click()
{
    navigate(firstHistoryPageUrl(Shared::开奖网址));
}

void FormSearchPic::Command2_Click()
{
    Command2->setEnabled(false);
    页面加载中 = true;
    navigate(historyPageUrl(Shared::开奖网址, 当前页号 + 1));
    等待页面();
    Command2->setEnabled(true);
}

void FormSearchPic::Command6_Click()
{
    const int n = 导入当前页数据();
    if (!m_stopped)
        msgInformation(this, QStringLiteral("已经导入数据：%1条。").arg(n));
}

void FormSearchPic::Command3_Click()
{
    Command3->setEnabled(false);
    int total = 0;
    for (int page = 1; page <= m_pageCount && !m_stopped; ++page) {
        页面加载中 = true;
        navigate(historyPageUrl(Shared::开奖网址, page));
        等待页面();
        if (m_stopped)
            break;
        total += 导入当前页数据();
    }
    // A closed window or the program's end has stopped the run; its rows are in the list.
    if (!m_stopped)
        msgInformation(this, QStringLiteral("导入完成! 已经导入数据：%1条。").arg(total));
    Command3->setEnabled(true);
}

int FormSearchPic::导入当前页数据()
{
    // Rows and cells past the limits cannot change the answer, so a huge table is not copied.
    const QString script = QStringLiteral(R"((function (maxRows, maxCells) {
  var table = document.getElementsByTagName('table')[0];
  if (!table) return null;
  var rows = [];
  for (var i = 0; i < table.rows.length && i < maxRows; ++i) {
    var cells = table.rows[i].cells, texts = [];
    for (var j = 0; j < cells.length && j < maxCells; ++j) texts.push(String(cells[j].innerText));
    rows.push(texts);
  }
  return rows;
})(%1, %2))")
                               .arg(historyTableMaxRows + 1)
                               .arg(historyRowCells + 1);
    const QStringList lines = historyDrawLines(tableRows(runScript(script)));
    for (const QString &line : lines)
        添加一行开奖号码(m_list, line);
    return int(lines.size());
}

void FormSearchPic::全部链接在新窗口打开()
{
    const QString script = QStringLiteral(R"((function (prefix, limit) {
  prefix = prefix.toLowerCase();
  var links = document.getElementsByTagName('A');
  for (var i = 0; i < links.length && i < limit; ++i) {
    if (String(links[i].href).toLowerCase().indexOf(prefix) < 0) links[i].target = '_blank';
  }
})(%1, %2))")
                               .arg(scriptString(historyLinkPrefix(Shared::开奖网址)))
                               .arg(maxRetargetedLinks);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void FormSearchPic::WebBrowser1_DocumentComplete()
{
    // Besides the site's list pages, the pages this window opens itself are tracked, so that
    // 下一页 and the status bar follow them. A load that ends "not ok" is tracked all the same:
    // a page that sends itself to an empty answer or a download stays on screen as it is.
    if (const std::optional<HistoryPage> page = trackedHistoryPage(WebBrowser1->url().toString())) {
        panels[1]->setText(historyPageStatus(*page));
        当前页号 = page->number;
        全部链接在新窗口打开();
    }
    页面加载中 = false;
    wakeWaits();
}

// Left unanswered, the request opens nothing.
void FormSearchPic::WebBrowser1_NewWindow2(QWebEngineNewWindowRequest &) { }

// Ignored: a page script cannot close the browser.
void FormSearchPic::WebBrowser1_WindowClosing() { }

void FormSearchPic::等待页面()
{
    waitFor([this] { return !页面加载中; });
}

void FormSearchPic::waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock; // monotonic: a change of the wall clock does not end or stretch a wait
    clock.start();
    while (!done() && !m_stopped) {
        const qint64 left = qint64(m_pageWaitLimit.count()) - clock.elapsed();
        if (left <= 0)
            return;
        Wait wait;
        m_waits.append(&wait);
        QTimer::singleShot(int(std::min<qint64>(left, INT_MAX)), Qt::PreciseTimer, &wait.loop, [&wait] {
            wait.woken = true;
            wait.loop.quit();
        });
        wait.loop.exec();
        m_waits.removeOne(&wait);
        // Only the program's end (QCoreApplication::exit, as the unload at a signal or the end of
        // the session calls it) ends the loop unasked, and from then on every loop at once: the
        // run stops here rather than put the end off for up to 85 page waits.
        if (!wait.woken)
            m_stopped = true;
    }
}

void FormSearchPic::wakeWaits()
{
    for (Wait *wait : std::as_const(m_waits)) {
        wait->woken = true;
        wait->loop.quit();
    }
}

QVariant FormSearchPic::runScript(const QString &script)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    QPointer<FormSearchPic> self(this);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [result, self](const QVariant &value) {
        *result = value;
        if (self)
            self->wakeWaits();
    });
    waitFor([result] { return result->has_value(); });
    return result->value_or(QVariant());
}
