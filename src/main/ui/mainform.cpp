/*
 * Builds the main window around one DrawList and carries the run from start-up to exit. The
 * constructor only creates menus and controls; Form_Load then reads the list file, the ball ranges
 * and the draw site, and Form_Unload writes the list and the ranges back. Handlers work on the
 * selected row or on the whole list, and those that change the number of rows refresh the count in
 * the status bar. The list file's session, made when the list is opened, also decides how it is
 * saved.
 */
#include "main/ui/mainform.h"

#include "common/ballrange.h"
#include "common/drawlist.h"
#include "common/processvalues.h"
#include "common/settings.h"
#include "common/textutil.h"
#include "main/feedbackmail.h"
#include "main/ui/formuseage.h"
#include "online/ui/logo.h"
#include "platform/appidentity.h"
#include "platform/gui/fonts.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/shell.h"
#include "platform/gui/windowhelpers.h"
#include "system/module_reg.h"
#include "system/osversion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QThread>
#include <QTreeView>

namespace {
constexpr int clientWidth = 722;
// Includes the status bar but not the menu bar: the central widget gets 525 - 22 = 503.
constexpr int clientHeight = 525;
constexpr int statusBarHeight = 22;

// The draw list, where a row looks chosen only while it is selected. The view keeps a current
// row of its own and paints it as chosen: after a click below the rows, which clears the
// selection, or when the list takes the focus with nothing selected; 修改, 删除 and 复制一组号码
// would then seem to ignore the row on show. Without a selection there is no current row.
class DrawListView : public QTreeView
{
public:
    using QTreeView::QTreeView;

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        QTreeView::selectionChanged(selected, deselected);
        dropUnselectedCurrent();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        // The base class may make a row current when the list has none, so the check has to come
        // after it.
        QTreeView::focusInEvent(event);
        dropUnselectedCurrent();
    }

private:
    // Clearing the current index leaves the selection as it is, so this does not set off
    // selectionChanged() again.
    void dropUnselectedCurrent()
    {
        const QModelIndex current = currentIndex();
        if (current.isValid() && !selectionModel()->isRowSelected(current.row(), current.parent()))
            selectionModel()->clearCurrentIndex();
    }
};
} // namespace

// The list gets this window as its Qt parent and is released with it. No file is read here; that
// waits for Form_Load.
MainForm::MainForm(QWidget *parent)
    : QMainWindow(parent)
    , m_list(new DrawList(this))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);
    setWindowTitle(App::title());
    buildMenus();
    buildContents();
}

MainForm::~MainForm() = default;

// Returns the action so that the caller can go on to hide the item. The handler takes no argument,
// so the checked flag of triggered() is dropped.
QAction *MainForm::addItem(QMenu *menu, const QString &caption, void (MainForm::*handler)())
{
    QAction *action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void MainForm::buildMenus()
{
    menu列表 = menuBar()->addMenu(QStringLiteral("列表(&L)"));
    addItem(menu列表, QStringLiteral("添加"), &MainForm::menu添加_Click);
    addItem(menu列表, QStringLiteral("删除"), &MainForm::menu删除_Click);
    addItem(menu列表, QStringLiteral("修改"), &MainForm::menu修改_Click);
    menu列表->addSeparator();
    addItem(menu列表, QStringLiteral("复制一组号码"), &MainForm::menu复制一组号码_Click);
    // Hidden because the split needs no user: Form_Load runs it after loading, and so do the
    // handlers whose windows may change the list.
    addItem(menu列表, QStringLiteral("拆分八位数字"), &MainForm::menu拆分八位数字_Click)->setVisible(false);
    menu列表->addSeparator();
    addItem(menu列表, QStringLiteral("批量导入"), &MainForm::menu导入_Click);
    addItem(menu列表, QStringLiteral("在线导入最新开奖数据"), &MainForm::menu在线导入最新开奖数据_Click);
    addItem(menu列表, QStringLiteral("清空"), &MainForm::menu清空_Click);
    menu列表->addSeparator();
    addItem(menu列表, QStringLiteral("退出"), &MainForm::menu退出_Click);

    menu统计 = menuBar()->addMenu(QStringLiteral("统计(&C)"));
    addItem(menu统计, QStringLiteral("七个球总和之平均统计"), &MainForm::menu七位总和平均统计_Click);
    addItem(menu统计, QStringLiteral("七个球偶数出现率统计"), &MainForm::menu七位奇偶数统计_Click);
    // Hidden along with the item below it; otherwise the menu would end in a loose line.
    menu统计->addSeparator()->setVisible(false);
    addItem(menu统计, QStringLiteral("最近未开奖红色球球号"), &MainForm::menu统计最近未开奖红色球球号_Click)
        ->setVisible(false);

    menu工具 = menuBar()->addMenu(QStringLiteral("工具(&T)"));
    addItem(menu工具, QStringLiteral("设置"), &MainForm::menu设置_Click);
    addItem(menu工具, QStringLiteral("查看设置"), &MainForm::menu查看设置_Click);
    menu工具->addSeparator();
    addItem(menu工具, QStringLiteral("最新福彩资料"), &MainForm::menu最新福彩资料_Click);

    menu预测与过滤 = menuBar()->addMenu(QStringLiteral("预测与过滤(&Y)"));
    addItem(menu预测与过滤, QStringLiteral("一般性预测"), &MainForm::menu一般性预测_Click);
    addItem(menu预测与过滤, QStringLiteral("过滤式预测"), &MainForm::menu过滤式预测_Click);
    addItem(menu预测与过滤, QStringLiteral("投注式预测"), &MainForm::menu投注式预测_Click);
    addItem(menu预测与过滤, QStringLiteral("除3余数预测"), &MainForm::menu除3余数预测_Click)->setVisible(false);
    menu预测与过滤->addSeparator();
    addItem(menu预测与过滤, QStringLiteral("号码组过滤"), &MainForm::menu号码组过滤_Click);

    menu帮助 = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    addItem(menu帮助, QStringLiteral("关于"), &MainForm::menu关于_Click);
    addItem(menu帮助, QStringLiteral("软件使用方法"), &MainForm::menu软件使用方法_Click);
    menu帮助->addSeparator();
    addItem(menu帮助, QStringLiteral("升级软件"), &MainForm::menu升级软件_Click);
    menu帮助->addSeparator();
    addItem(menu帮助, QStringLiteral("作者网站和其他软件"), &MainForm::menu作者网站和其他软件_Click);
    addItem(menu帮助, QStringLiteral("Email给软件作者"), &MainForm::menuEmail给软件作者_Click);
    addItem(menu帮助, QStringLiteral("定制软件"), &MainForm::menu定制软件_Click);
}

void MainForm::buildContents()
{
    auto *central = new QWidget(this);
    // The positions below are fixed numbers within this area. The widest controls take 708, which
    // is 722 less a margin of 7 on both sides, and the statistics frame ends at 392 + 105 = 497 of
    // 503.
    central->setFixedSize(clientWidth, clientHeight - statusBarHeight);
    setCentralWidget(central);

    auto *title = new QLabel(QStringLiteral("双色球开奖历史："), central);
    title->setFont(namedFont(QStringLiteral("宋体"), 9, true));
    title->setGeometry(7, 6, 130, 18);
    auto *hint = new QLabel(QStringLiteral("[点击表头，可以对该栏目排序.]"), central);
    hint->setStyleSheet(QStringLiteral("color: #008000;"));
    hint->setGeometry(140, 6, 300, 18);

    ListView1 = new DrawListView(central);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(7, 26, 708, 332);
    ListView1->setModel(m_list);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setAllColumnsShowFocus(true);
    // Together with SelectRows this keeps the selection to one whole row at most, which
    // selectedRow() relies on.
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers); // the issue cell is never edited in place
    // The view does not sort by itself: a header click goes through ListView1_ColumnClick to the
    // list's own headerClick().
    ListView1->setSortingEnabled(false);
    QHeaderView *header = ListView1->header();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSortIndicatorShown(false);
    // One width per column, in column order. A column added to DrawList needs an entry here, since
    // a missing one would be 0 and the column could not be seen.
    const int widths[DrawList::ColumnCount] = { 80, 200, 33, 33, 33, 33, 33, 33, 33, 33, 33 };
    for (int c = 0; c < DrawList::ColumnCount; ++c)
        ListView1->setColumnWidth(c, widths[c]);
    // Qt counts sections from 0 and the handler from 1, so a click on the first header passes 1.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) { ListView1_ColumnClick(section + 1); });
    // Mouse presses arrive at the viewport, not at the view itself, so the filter for the
    // right-click menu has to sit there.
    ListView1->viewport()->installEventFilter(this);

    auto *slogan = new QLabel(QStringLiteral("本软件将大大提高您的中奖机会！！！"), central);
    slogan->setFont(namedFont(QStringLiteral("宋体"), 15, true));
    slogan->setStyleSheet(QStringLiteral("color: #FF8000;"));
    slogan->setGeometry(7, 362, 708, 28);

    Frame1 = new QGroupBox(QStringLiteral("统计"), central);
    Frame1->setGeometry(7, 392, 708, 105);
    auto *ballLabel = new QLabel(QStringLiteral("球："), Frame1);
    ballLabel->setGeometry(12, 24, 30, 22);
    Combo1 = new QComboBox(Frame1);
    // Command3_Click reads the ball number back from the item's text, so the items must stay plain
    // numbers from 1 to 8.
    Combo1->addItems({ "1", "2", "3", "4", "5", "6", "7", "8" });
    Combo1->setGeometry(44, 22, 60, 24);
    Command3 = new QPushButton(QStringLiteral("频率统计"), Frame1);
    Command3->setGeometry(110, 22, 100, 26);
    Combo2 = new QComboBox(Frame1);
    // The chart call gets the item's index as well as its text, with 0 for 球2－球1, so the order of
    // these items matters. The same holds for Combo3.
    Combo2->addItems({ QStringLiteral("球2－球1"), QStringLiteral("球3－球2"), QStringLiteral("球4－球3"),
        QStringLiteral("球5－球4"), QStringLiteral("球6－球5") });
    Combo2->setGeometry(236, 22, 110, 24);
    Command5 = new QPushButton(QStringLiteral("差值统计"), Frame1);
    Command5->setGeometry(352, 22, 100, 26);
    Combo3 = new QComboBox(Frame1);
    Combo3->addItems({ QStringLiteral("(球2+球1)/2"), QStringLiteral("(球3+球2)/2"), QStringLiteral("(球4+球3)/2"),
        QStringLiteral("(球5+球4)/2"), QStringLiteral("(球6+球5)/2") });
    Combo3->setGeometry(478, 22, 110, 24);
    Command6 = new QPushButton(QStringLiteral("平均值统计"), Frame1);
    Command6->setGeometry(594, 22, 100, 26);
    Command7 = new QPushButton(QStringLiteral("七个球总和之平均统计"), Frame1);
    Command7->setGeometry(12, 64, 200, 28);
    Command12 = new QPushButton(QStringLiteral("七个球偶数出现率统计"), Frame1);
    Command12->setGeometry(254, 64, 200, 28);
    connect(Command3, &QPushButton::clicked, this, &MainForm::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &MainForm::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &MainForm::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &MainForm::Command7_Click);
    connect(Command12, &QPushButton::clicked, this, &MainForm::Command12_Click);

    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(statusBarHeight);
    // Index 1 is the wide panel for the loading messages, and index 2 shows the number of draws.
    const int panelWidths[4] = { 96, 411, 96, 96 };
    for (int i = 0; i < 4; ++i) {
        panels[i] = new QLabel(bar);
        panels[i]->setFixedWidth(panelWidths[i]);
        panels[i]->setFrameShape(QFrame::Panel);
        panels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panels[i]);
    }
    panels[0]->setText(QStringLiteral("Orvane软件"));
}

void MainForm::Form_Load()
{
    // The run ends in the unload alone. Until the hand-over a box over the splash may be the
    // only window on screen, and closing it must not end the run as Qt's last-window rule would.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    hide();
    // m_splash is a QPointer and turns null once the splash is deleted, so a splash still alive is
    // not created twice.
    if (!m_splash) {
        m_splash = new Logo(
            this, { &operatingSystemText, [] { Module_REG::SetBrowserEmulation(QStringLiteral("IE10"), true); } });
        m_splash->Form_Load();
    }
    // Lets the splash be drawn before the loading below keeps this thread busy.
    QCoreApplication::processEvents();
    setWindowTitle(
        QStringLiteral("%1 V%2.%3-Orvane软件").arg(App::title()).arg(App::versionMajor()).arg(App::versionMinor()));
    // Fits the window to the fixed central widget plus the menu bar and the status bar.
    adjustSize();
    // The hint keeps a window manager that honours it from offering a resize; Form_Resize
    // undoes one made anyway.
    setFixedSize(size());
    // Kept only after adjustSize(): while it is invalid Form_Resize does nothing, and from here on
    // it takes back other sizes.
    m_keptSize = size();
    // Centred before anything can show it: a start-up warning stands over the splash, centred
    // on this window, and the hand-over may come while the warning is open.
    centreOnScreen(*this);
    // Comes before the list file is looked for, as the run reads it and later saves it under the
    // program's path.
    App::ensureProgramFolder();
    打开列表(App::programFile(DrawListFile::fileName));
    menu拆分八位数字_Click();
    // An index of -1 means no choice, the case Command5_Click and Command6_Click test for.
    for (QComboBox *combo : { Combo1, Combo2, Combo3 })
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    // The shared table is filled here and written back by saveRun().
    Shared::ballRangeTable = loadBallRanges();
    Shared::开奖网址 = Settings::read(Setting::开奖网址);
}

// Saves once and then ends the event loop. A further call, for example from a second close event,
// returns at the flag.
void MainForm::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the saving, so that a call arriving during it does not start a second save.
    m_unloaded = true;
    saveRun();
    // exit(), not quit(): quit() would first close every other window and run its close handler.
    // Outside a running loop exit() would only make the next loop end at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// Passes the same path as Form_Load, so 保存列表 finds the session that read the file. It leaves
// m_unloaded alone, and the save at exit still runs after an earlier call.
void MainForm::saveRun()
{
    保存列表(App::programFile(DrawListFile::fileName));
    saveBallRanges(Shared::ballRangeTable);
}

void MainForm::closeEvent(QCloseEvent *event)
{
    // Every close of the window comes through here, whether from its button or from 退出, so the
    // data is saved before the window goes.
    Form_Unload();
    event->accept();
}

void MainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void MainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A window restored from the task bar may come back at whatever size it was given meanwhile.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// resize() brings a new resize event and with it another call; the equal size then ends the chain.
// A minimized window is left alone until it is restored.
void MainForm::Form_Resize()
{
    if (!m_keptSize.isValid() || isMinimized() || size() == m_keptSize)
        return;
    resize(m_keptSize);
}

bool MainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // popup() returns at once, unlike exec(), so the press can travel on to the list while the
        // menu opens.
        if (mouse->button() == Qt::RightButton)
            menu列表->popup(mouse->globalPosition().toPoint()); // the press still selects the row under it
    }
    return QMainWindow::eventFilter(watched, event);
}

// Replaces any earlier session. The new one remembers the path and whether the file could be read,
// which the save at exit depends on.
void MainForm::打开列表(const QString &path)
{
    panels[1]->setText(QStringLiteral("正在加载列表，请稍候..."));
    m_listFile = std::make_unique<DrawListFile::Session>(path);
    m_listFile->load(*m_list);
    panels[1]->setText(QStringLiteral("列表加载完成。"));
    显示彩票期数();
    if (m_listFile->unreadable())
        warnListUnreadable();
}

void MainForm::warnListUnreadable()
{
    // Said once, as the run starts empty: without it the exit would seem to have lost the history.
    const QString kept = QFileInfo(m_listFile->savePath()).fileName();
    // Both values go into one arg() call, which fills the places in a single pass: a path that
    // itself contains %2 stays as it is.
    QString text = QStringLiteral("无法读取列表文件：\n%1\n\n本次运行从空列表开始，这个文件保持不动；"
                                  "本次运行的列表将在退出时保存在它旁边的 %2 中。")
                       .arg(QDir::toNativeSeparators(m_listFile->path()), kept);
    // An earlier run's list is never replaced, so this run's goes under a further name.
    const QString earlier = QFileInfo(m_listFile->path()).fileName() + QStringLiteral(".new");
    // For a file named x.dat the usual name is x.dat.new. If savePath() gives another name, that
    // one was already taken, and the extra sentence says that it is kept.
    if (kept != earlier)
        text += QStringLiteral("已有的 %1 也保持不动。").arg(earlier);
    msgCritical(this, text);
}

// The paths are compared as text, so the session is used only for the path exactly as it was given
// to 打开列表. Another path, or a save with no list opened, is written directly.
void MainForm::保存列表(const QString &path)
{
    // The file read at start-up decides where and in which encoding the list is written.
    if (m_listFile && m_listFile->path() == path)
        m_listFile->save(*m_list);
    else
        DrawListFile::save(path, *m_list);
}

void MainForm::menu拆分八位数字_Click()
{
    m_list->splitBallColumns();
}

void MainForm::ListView1_ColumnClick(int column)
{
    m_list->headerClick(column);
}

int MainForm::selectedRow() const
{
    // selectedRows() reports only rows selected in all columns, which SelectRows ensures. The list
    // is empty when nothing is selected, so first() needs the check.
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// A row outside the list, such as -1 or count(), leaves nothing selected.
void MainForm::selectRow(int row)
{
    ListView1->selectionModel()->clearSelection();
    if (row < 0 || row >= m_list->count())
        return;
    const QModelIndex at = m_list->index(row, 0);
    // Sets the current row and the selection together. Without the Rows flag only the cell in
    // column 0 would be selected, and selectedRow() would return -1.
    ListView1->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->scrollTo(at);
}

void MainForm::显示彩票期数()
{
    panels[2]->setText(QStringLiteral("彩票期数：") + QString::number(m_list->count()));
}

// Does nothing without a selection. The row goes from the list in memory; the file changes with
// the next save.
void MainForm::menu删除_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_list->removeRowAt(row);
    显示彩票期数();
}

void MainForm::menu复制一组号码_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString numbers = trimBlanks(m_list->numberText(row));
    // A row without numbers leaves the clipboard as it was.
    if (numbers.isEmpty())
        return;
    copyToClipboard(numbers);
}

void MainForm::menu清空_Click()
{
    if (!msgQuestion(this, QStringLiteral("清空列表，将导致很多功能无法正常工作！你打算清空吗？")))
        return;
    // Empties the list in memory only, but the save at exit then writes the empty list.
    m_list->clear();
    显示彩票期数();
}

void MainForm::menu退出_Click()
{
    // Goes through closeEvent and so through the saving; ending the event loop directly would skip
    // both.
    close();
}

void MainForm::menu最新福彩资料_Click()
{
    const QString root = Settings::read(Setting::福彩网址);
    // Without a configured site the link would be a bare path, so nothing is opened. The path
    // brings its own leading slash.
    if (!root.isEmpty())
        startBrowser(root + QStringLiteral("/ssq/kaijiangshuju/"));
}

void MainForm::menu升级软件_Click()
{
    const QString root = Settings::read(Setting::产品网址);
    // The name is joined straight to the root, so the setting has to end in a slash itself. The
    // same holds for menu定制软件_Click.
    if (!root.isEmpty())
        startBrowser(root + App::exeName());
}

void MainForm::menu作者网站和其他软件_Click()
{
    startBrowser(Settings::read(Setting::产品网址));
}

void MainForm::menu定制软件_Click()
{
    const QString root = Settings::read(Setting::产品网址);
    if (!root.isEmpty())
        startBrowser(root + QStringLiteral("customware.htm"));
}

void MainForm::menuEmail给软件作者_Click()
{
    const QString address = Settings::read(Setting::反馈邮箱);
    // Without a configured address no mail window is opened.
    if (address.isEmpty())
        return;
    // The date follows the user's system locale, so its form differs between machines.
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    shellOpen(feedbackMailto(address, App::title(), date));
}

void MainForm::menu软件使用方法_Click()
{
    FormUseage window(this);
    window.exec();
}
