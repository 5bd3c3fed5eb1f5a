#include "common/ballrange.h"
#include "common/drawlist.h"
#include "common/processvalues.h"
#include "main/feedbackmail.h"
#include "main/ui/formuseage.h"
#include "main/ui/mainform.h"
#include "messagerecorder.h"
#include "nextwindow.h"
#include "online/ui/logo.h"
#include "platform/appidentity.h"
#include "platform/gui/application.h"
#include "platform/gui/shell.h"
#include "platform/settingsstore.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <memory>

namespace {
const QString listFile = QStringLiteral("list.kvx");

QStringList captions(QMenu *menu, bool visibleOnly)
{
    QStringList items;
    for (QAction *action : menu->actions())
        if (!visibleOnly || action->isVisible())
            items << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return items;
}

// Counts the resize events a widget receives.
struct ResizeCounter : QObject
{
    explicit ResizeCounter(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Resize ? 1 : 0;
        return false;
    }
    int count = 0;
};

std::unique_ptr<MainForm> started()
{
    auto form = std::make_unique<MainForm>();
    form->Form_Load();
    return form;
}
} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT
private slots:
    // The splash hands the window over at once, so tests see it soon after the start.
    void initTestCase() { Logo::handOverInterval = 10; }
    void init() { resetTestHome(); }

    void firstStartAndExit();
    void startShowsListAndCaption();
    void outsideResizeIsUndone();
    void listFileKeepsItsCodePage();
    void ballRangeSettings_data();
    void ballRangeSettings();
    void unreadableListIsNeverReplaced();
    void startUpWarningStandsOverTheSplash();
    void exitLeavesOtherWindowsAlone();
    void sessionSaveRequestKeepsTheRun();
    void menus();
    void copyDeleteClear();
    void rowLooksChosenOnlyWhileSelected_data();
    void rowLooksChosenOnlyWhileSelected();
    void columnClickContract();
    void webLinks();
    void feedbackMail();
    void helpWindow();
};

void TestMainForm::firstStartAndExit()
{
    MessageRecorder boxes;
    auto form = started();
    QVERIFY(boxes.shown.isEmpty()); // no file is no news
    QCOMPARE(form->panels[0]->text(), QString("Orvane软件"));
    QCOMPARE(form->panels[1]->text(), QString("列表加载完成。"));
    QCOMPARE(form->panels[2]->text(), QString("彩票期数：0"));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(Shared::ballRangeTable.min[i], 1);
        QCOMPARE(Shared::ballRangeTable.max[i], 33);
    }
    QCOMPARE(Shared::开奖网址, QString("http://kaijiang.zhcw.com"));
    form->close(); // the close box and 退出 both run the unload
    QCOMPARE(readBytes(homeFile(listFile)), QByteArray("\r\n"));
    for (int ball = 1; ball <= 6; ++ball) {
        QCOMPARE(readStoredSetting("设置M", QStringLiteral("球%1取值MIN").arg(ball), "?"), QString("1"));
        QCOMPARE(readStoredSetting("设置M", QStringLiteral("球%1取值MAX").arg(ball), "?"), QString("33"));
    }
}

void TestMainForm::startShowsListAndCaption()
{
    writeBytes(homeFile(listFile), "2007024*=*08 09 17 25 27 32 06 15*=*08\r\n2007025*=*01 05 12 20 28 33 09*=*01\n");
    auto form = started();
    QCOMPARE(form->windowTitle(), QString("Kestrava V2.4-Orvane软件"));
    QCOMPARE(form->panels[2]->text(), QString("彩票期数：2"));
    DrawList &list = form->drawList();
    QCOMPARE(list.cell(1, 2), QString("01"));
    QCOMPARE(list.cell(1, 8), QString("09"));
    QCOMPARE(list.cell(1, 9), QString(""));
    QCOMPARE(form->Combo1->currentText(), QString("1"));
    QCOMPARE(form->Combo2->currentIndex(), 0);
    QCOMPARE(form->Combo3->currentIndex(), 0);
    // The window keeps its start-up size.
    const QSize kept = form->size();
    form->resize(kept + QSize(100, 100));
    QCOMPARE(form->size(), kept);
    form->menu退出_Click();
    QCOMPARE(readBytes(homeFile(listFile)),
        QByteArray("2007024*=*08 09 17 25 27 32 06 15*=*08\r\n2007025*=*01 05 12 20 28 33 09*=*01\r\n"));
}

void TestMainForm::outsideResizeIsUndone()
{
    auto form = started();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QSize kept = form->size();
    ResizeCounter resizes(form.get());
    // A window manager that ignores the size hints resizes the native window itself; the
    // widget learns of it later, by an event.
    const auto resizeFromOutside = [&](QSize size) {
        const int before = resizes.count;
        form->windowHandle()->resize(size);
        QTRY_VERIFY(resizes.count > before);
    };
    resizeFromOutside(kept + QSize(150, 80));
    QTRY_COMPARE(form->size(), kept);
    resizeFromOutside(kept - QSize(200, 100));
    QTRY_COMPARE(form->size(), kept);

    // Resized while minimized: restoring it brings the kept size back.
    form->showMinimized();
    QTRY_VERIFY(form->isMinimized());
    form->windowHandle()->resize(kept + QSize(150, 80));
    form->showNormal();
    QTRY_VERIFY(!form->isMinimized());
    QTRY_COMPARE(form->size(), kept);
}

void TestMainForm::listFileKeepsItsCodePage()
{
    // A list file from a Chinese Windows system comes back byte for byte after a run that
    // changed nothing.
    const QByteArray gb("\xb5\xda"
                        "2007024"
                        "\xc6\xda*=*08 09 17 25 27 32 06 15*=*08\r\n"
                        "2007025\xba\xc5*=*01 05 12 20 28 33 09 00*=*01\r\n");
    writeBytes(homeFile(listFile), gb);
    MessageRecorder boxes;
    auto form = started();
    QCOMPARE(form->drawList().issue(0), QString("第2007024期"));
    QCOMPARE(form->panels[2]->text(), QString("彩票期数：2"));
    form->menu退出_Click();
    QCOMPARE(readBytes(homeFile(listFile)), gb);
    QVERIFY(boxes.shown.isEmpty());
}

void TestMainForm::ballRangeSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("letters") << "abc" << 0 << "0";
    QTest::newRow("empty") << "" << 0 << "0";
    QTest::newRow("blanks around") << " 20 " << 20 << "20";
    QTest::newRow("half to even") << "20.5" << 20 << "20";
    QTest::newRow("negative") << "-3" << -3 << "-3";
    QTest::newRow("beyond 32 bits") << "9999999999" << 0 << "0";
}

void TestMainForm::ballRangeSettings()
{
    QFETCH(QString, stored);
    QFETCH(int, value);
    QFETCH(QString, written);
    writeStoredSetting("设置M", "球3取值MAX", stored);
    writeStoredSetting("设置M", "球2取值MIN", "5");
    auto form = started();
    QCOMPARE(Shared::ballRangeTable.max[2], value);
    QCOMPARE(Shared::ballRangeTable.min[1], 5);
    QCOMPARE(Shared::ballRangeTable.max[1], 33);
    form->close();
    QCOMPARE(readStoredSetting("设置M", "球3取值MAX", "?"), written);
    QCOMPARE(readStoredSetting("设置M", "球2取值MIN", "?"), QString("5"));
}

void TestMainForm::unreadableListIsNeverReplaced()
{
    // A list file whose read fails: the run starts empty, and the exit keeps the file
    // untouched and puts the run's list beside it.
    QVERIFY(QFile::link("/proc/self/mem", homeFile(listFile)));
    MessageRecorder boxes;
    auto form = started();
    QCOMPARE(form->drawList().count(), 0);
    QVERIFY(form->listFileUnreadable());
    // Said once at start-up, naming the file and where this run's list goes.
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().first, MessageKind::Critical);
    QVERIFY(boxes.lastText().contains(homeFile(listFile)));
    QVERIFY(boxes.lastText().contains("list.kvx.new"));
    QVERIFY(!boxes.lastText().contains("替换"));
    QCOMPARE(form->panels[1]->text(), QString("列表加载完成。"));
    QCOMPARE(form->panels[2]->text(), QString("彩票期数：0"));
    form->drawList().append("A1", "1", "01 02 03 04 05 06 07");
    form->close();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(QFile::symLinkTarget(homeFile(listFile)), QString("/proc/self/mem"));
    QCOMPARE(readBytes(homeFile(listFile + ".new")), QByteArray("1*=*01 02 03 04 05 06 07*=*\r\n"));

    // The next start keeps that list too and names the file it writes instead.
    form = started();
    QCOMPARE(boxes.shown.size(), 2);
    QVERIFY(boxes.lastText().contains("保存在它旁边的 list.kvx.new-2 中"));
    QVERIFY(boxes.lastText().contains("已有的 list.kvx.new 也保持不动"));
    QVERIFY(!boxes.lastText().contains("替换"));
    form->close();
    QCOMPARE(readBytes(homeFile(listFile + ".new")), QByteArray("1*=*01 02 03 04 05 06 07*=*\r\n"));
    QCOMPARE(readBytes(homeFile(listFile + ".new-2")), QByteArray("\r\n"));
}

void TestMainForm::startUpWarningStandsOverTheSplash()
{
    // A real box: it stands centred on the splash, and the hand-over that comes while it is
    // open shows the main window centred on the screen, not at its corner.
    QVERIFY(QFile::link("/proc/self/mem", homeFile(listFile)));
    Logo::handOverInterval = 500;
    const auto restore = qScopeGuard([] { Logo::handOverInterval = 10; });
    MainForm form;
    QRect splash, box, shown;
    auto warning = onNextWindow<QMessageBox>([&](QMessageBox *open) {
        if (Logo *logo = form.findChild<Logo *>(); logo && logo->isVisible())
            splash = logo->frameGeometry();
        box = open->frameGeometry();
        if (QTest::qWaitFor([&form] { return form.isVisible(); }))
            shown = form.frameGeometry();
        QTest::mouseClick(open->button(QMessageBox::Ok), Qt::LeftButton);
    });
    form.Form_Load();
    QVERIFY2(warning->acted(), qPrintable(warning->failure()));
    QVERIFY(!splash.isNull());
    QVERIFY(!shown.isNull()); // the hand-over came while the box was open
    const auto near = [](QRect a, QRect b) { return (a.center() - b.center()).manhattanLength() <= 4; };
    QVERIFY(near(box, splash));
    QVERIFY(near(shown, QGuiApplication::primaryScreen()->availableGeometry()));
}

void TestMainForm::exitLeavesOtherWindowsAlone()
{
    // The shut-down ends the run at once: a window still open is not closed first, so its
    // close handler never runs.
    struct Watched : QWidget
    {
        bool closed = false;
        void closeEvent(QCloseEvent *event) override
        {
            closed = true;
            QWidget::closeEvent(event);
        }
    };
    auto form = started();
    Watched other;
    other.show();
    QTimer::singleShot(0, form.get(), [&form] { form->menu退出_Click(); });
    QTimer::singleShot(5000, &other, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!other.closed);
    QCOMPARE(readBytes(homeFile(listFile)), QByteArray("\r\n"));
    QCOMPARE(readStoredSetting("设置M", "球6取值MAX", "?"), QString("33"));
}

void TestMainForm::sessionSaveRequestKeepsTheRun()
{
    // The session manager's save request, a checkpoint as much as the first step of a logout:
    // the run's list and ranges are saved as the unload saves them, and the run goes on. Its
    // die, which reaches Qt as a Quit event, then ends the run with the unload.
    auto form = started();
    endRunOnSessionEnd([&form] { form->Form_Unload(); }, [&form] { form->saveRun(); });
    const auto disarm = qScopeGuard([] { endRunOnSessionEnd({}, {}); });
    auto *manager = qApp->findChild<QSessionManager *>();
    QVERIFY(manager);
    form->drawList().append("A1", "2007024", "08 09 17 25 27 32 06 15");
    Shared::ballRangeTable.min[0] = 5;
    QByteArray saved;
    QTimer::singleShot(0, form.get(), [&] {
        emit qApp->commitDataRequest(*manager);
        saved = readBytes(homeFile(listFile));
        QTimer::singleShot(300, form.get(), [] { QCoreApplication::exit(1); });
    });
    QCOMPARE(QApplication::exec(), 1);
    QCOMPARE(saved, QByteArray("2007024*=*08 09 17 25 27 32 06 15*=*\r\n"));
    QCOMPARE(readStoredSetting("设置M", "球1取值MIN", "?"), QString("5"));
    QVERIFY(form->isVisible());

    form->drawList().append("A2", "2007025", "01 05 12 20 28 33 09");
    QWidget other; // as at 退出, no other window is closed first
    other.show();
    QTimer::singleShot(0, form.get(), [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    QTimer::singleShot(5000, form.get(), [] { QCoreApplication::exit(2); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(readBytes(homeFile(listFile)),
        QByteArray("2007024*=*08 09 17 25 27 32 06 15*=*\r\n2007025*=*01 05 12 20 28 33 09*=*\r\n"));
    QVERIFY(other.isVisible());
}

void TestMainForm::menus()
{
    MainForm form;
    QStringList tops;
    for (QAction *action : form.menuBar()->actions())
        tops << action->text();
    QCOMPARE(tops, QStringList({ "列表(&L)", "统计(&C)", "工具(&T)", "预测与过滤(&Y)", "帮助(&H)" }));
    QCOMPARE(captions(form.menu列表, true),
        QStringList({ "添加", "删除", "修改", "—", "复制一组号码", "—", "批量导入", "在线导入最新开奖数据", "清空", "—",
            "退出" }));
    QVERIFY(captions(form.menu列表, false).contains("拆分八位数字"));
    QCOMPARE(captions(form.menu统计, true), QStringList({ "七个球总和之平均统计", "七个球偶数出现率统计" }));
    QCOMPARE(captions(form.menu统计, false).size(), 4);
    QCOMPARE(captions(form.menu工具, true), QStringList({ "设置", "查看设置", "—", "最新福彩资料" }));
    QCOMPARE(captions(form.menu预测与过滤, true),
        QStringList({ "一般性预测", "过滤式预测", "投注式预测", "—", "号码组过滤" }));
    QVERIFY(captions(form.menu预测与过滤, false).contains("除3余数预测"));
    QCOMPARE(captions(form.menu帮助, true),
        QStringList(
            { "关于", "软件使用方法", "—", "升级软件", "—", "作者网站和其他软件", "Email给软件作者", "定制软件" }));
}

void TestMainForm::copyDeleteClear()
{
    writeBytes(homeFile(listFile), "1*=* 01 02 03 04 05 06 07 *=*\r\n2*=*   *=*\r\n3*=*09 10 11 12 13 14 15*=*\r\n");
    auto form = started();
    QClipboard *clipboard = QGuiApplication::clipboard();

    // Nothing selected: copy and delete do nothing.
    clipboard->setText("before");
    form->menu复制一组号码_Click();
    form->menu删除_Click();
    QCOMPARE(clipboard->text(), QString("before"));
    QCOMPARE(form->drawList().count(), 3);

    form->selectRow(1); // number text all blanks: the clipboard stays
    form->menu复制一组号码_Click();
    QCOMPARE(clipboard->text(), QString("before"));
    form->selectRow(0);
    form->menu复制一组号码_Click();
    QCOMPARE(clipboard->text(), QString("01 02 03 04 05 06 07"));

    form->selectRow(1);
    form->menu删除_Click();
    QCOMPARE(form->drawList().count(), 2);
    QCOMPARE(form->drawList().issue(1), QString("3"));
    QCOMPARE(form->panels[2]->text(), QString("彩票期数：2"));

    MessageRecorder boxes;
    boxes.answers = { false, true };
    form->menu清空_Click();
    QCOMPARE(form->drawList().count(), 2);
    form->menu清空_Click();
    QCOMPARE(form->drawList().count(), 0);
    QCOMPARE(form->panels[2]->text(), QString("彩票期数：0"));
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.first().first, MessageKind::Question);
    QCOMPARE(boxes.shown.first().second, QString("清空列表，将导致很多功能无法正常工作！你打算清空吗？"));
    form->close();
    QCOMPARE(readBytes(homeFile(listFile)), QByteArray("\r\n"));
}

void TestMainForm::rowLooksChosenOnlyWhileSelected_data()
{
    QTest::addColumn<bool>("byClick"); // else the list takes the keyboard focus with nothing selected
    QTest::newRow("click below the rows") << true;
    QTest::newRow("keyboard focus, nothing selected") << false;
}

void TestMainForm::rowLooksChosenOnlyWhileSelected()
{
    QFETCH(bool, byClick);
    writeBytes(homeFile(listFile), "1*=*01 02 03 04 05 06 07*=*\r\n2*=*08 09 10 11 12 13 14*=*\r\n");
    auto form = started();
    QTRY_VERIFY(form->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTreeView *view = form->ListView1;
    const auto rowImage = [view](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        return view->viewport()->grab(QRect(0, cell.top(), view->viewport()->width(), cell.height())).toImage();
    };
    // How a row looks when it is not chosen, in a list that has the focus.
    view->setFocus(Qt::MouseFocusReason);
    view->selectionModel()->clearCurrentIndex();
    QVERIFY(view->hasFocus());
    const QImage plain[] = { rowImage(0), rowImage(1) };

    if (byClick) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
        QCOMPARE(form->selectedRow(), 0);
        QVERIFY(rowImage(0) != plain[0]);
        const QRect last = view->visualRect(view->model()->index(1, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 40));
    } else {
        form->Combo1->setFocus();
        view->setFocus(Qt::TabFocusReason);
    }

    QCOMPARE(form->selectedRow(), -1);
    QVERIFY(view->hasFocus());
    QVERIFY2(rowImage(0) == plain[0], "the first row looks chosen");
    QVERIFY2(rowImage(1) == plain[1], "the second row looks chosen");
    // Nothing chosen, so the list commands do nothing.
    form->menu删除_Click();
    QCOMPARE(form->drawList().count(), 2);

    // The keys still choose a row, and that one then looks chosen.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(form->selectedRow(), 0);
    QVERIFY(rowImage(0) != plain[0]);
    QCOMPARE(rowImage(1), plain[1]);
}

void TestMainForm::columnClickContract()
{
    writeBytes(homeFile(listFile), "2007002*=*01*=*\r\n2007099*=*02*=*\r\n2007050*=*03*=*\r\n");
    auto form = started();
    // A header click on 彩票期号 with the flag at 0 sorts descending, the next ascending.
    QTest::mouseClick(form->ListView1->header()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(form->drawList().issue(0), QString("2007099"));
    form->ListView1_ColumnClick(1);
    QCOMPARE(form->drawList().issue(0), QString("2007002"));
    // The contract other windows use: newest first whatever the flag, and saved so.
    form->drawList().sortNewestFirst();
    QCOMPARE(form->drawList().issue(0), QString("2007099"));
    form->close();
    QCOMPARE(
        readBytes(homeFile(listFile)), QByteArray("2007099*=*02*=*02\r\n2007050*=*03*=*03\r\n2007002*=*01*=*01\r\n"));
}

void TestMainForm::webLinks()
{
    QStringList opened;
    setShellHandler([&opened](const QString &link) { opened << link; });
    MainForm form;
    // 产品网址 is not configured by default: its links do nothing.
    form.menu升级软件_Click();
    form.menu作者网站和其他软件_Click();
    form.menu定制软件_Click();
    form.menuEmail给软件作者_Click();
    QVERIFY(opened.isEmpty());
    form.menu最新福彩资料_Click();
    QCOMPARE(opened, QStringList({ "http://www.zhcw.com/ssq/kaijiangshuju/" }));

    writeStoredSetting("网址", "产品网址", "http://example.test/");
    opened.clear();
    form.menu升级软件_Click();
    form.menu作者网站和其他软件_Click();
    form.menu定制软件_Click();
    QCOMPARE(opened,
        QStringList({ "http://example.test/kestrava", "http://example.test/", "http://example.test/customware.htm" }));
    setShellHandler({});
}

void TestMainForm::feedbackMail()
{
    // The address goes in as it stands; only subject and body are encoded.
    const QString link = feedbackMailto("fb+x@example.test", "Kestrava", "2026/12/19");
    QVERIFY(link.startsWith("mailto:fb+x@example.test?subject="));
    const QString subject = link.section("?subject=", 1).section("&body=", 0, 0);
    const QString body = link.section("&body=", 1);
    QCOMPARE(
        QString::fromUtf8(QByteArray::fromPercentEncoding(subject.toLatin1())), QString("我要对软件：Kestrava 提建议"));
    QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(body.toLatin1())),
        QString("软件名称：Kestrava\r\n\r\n 姓名：      \r\n QQ号码：     \r\n Email：     \r\n"
                " 联系地址：     \r\n 邮编：      \r\n 日期：2026/12/19"));
    // Only unreserved characters stay as they are.
    QVERIFY(body.startsWith("%E8%BD%AF"));
    QVERIFY(body.contains("%0D%0A%0D%0A%20%E5%A7%93"));
    QVERIFY(!body.contains(' ') && !body.contains('/') && !subject.contains(' '));

    QStringList opened;
    setShellHandler([&opened](const QString &l) { opened << l; });
    writeStoredSetting("网址", "反馈邮箱", "fb+x@example.test");
    MainForm form;
    form.menuEmail给软件作者_Click();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().startsWith("mailto:fb+x@example.test?subject=%E6%88%91"));
    setShellHandler({});
}

void TestMainForm::helpWindow()
{
    MainForm form;
    form.move(0, 0); // away from the screen's centre, so a window centred on its owner would show
    form.show();
    QString caption;
    QString text;
    QPoint offCentre(-1000, -1000);
    auto shown = onNextWindow<FormUseage>([&](FormUseage *window) {
        caption = window->windowTitle();
        text = window->Text1->toPlainText();
        offCentre = window->geometry().center() - window->screen()->availableGeometry().center();
        QTest::mouseClick(window->Command1, Qt::LeftButton);
    });
    form.menu软件使用方法_Click();
    QCOMPARE(caption, QString("软件使用方法"));
    QVERIFY(text.startsWith("本软件的使用非常简单"));
    QCOMPARE(text.count('\n'), 5);
    // A window frame may shift it by a few pixels.
    QVERIFY2(offCentre.manhattanLength() <= 10, "the help window is centred on the screen");
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
