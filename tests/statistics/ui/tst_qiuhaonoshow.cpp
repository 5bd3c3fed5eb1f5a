// The not-drawn reds window, driven through its real widgets over a list of its own.
#include "common/drawlist.h"
#include "main/ui/mainform.h"
#include "messagerecorder.h"
#include "nextwindow.h"
#include "statistics/notdrawn.h"
#include "statistics/ui/qiuhaonoshow.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

void press(qiuhaonoshow &window)
{
    QTest::mouseClick(window.Command1, Qt::LeftButton);
}

// Eight draws, oldest first; each newer draw holds reds of its own, so the count of rows read
// shows in the result.
const QStringList eightDraws = {
    "01 02 03 04 05 06 07",
    "07 08 09 10 11 12 01",
    "13 14 15 16 17 18 02 00",
    "01 19 20 21 22 23",
    "02 24 25 26 27 28 16 09",
    "03 04 05 29 30 31 29",
    "06 07 08 09 32 33 33",
    "10 11 12 13 14 15 01 02",
};
} // namespace

class TestQiuhaonoshow : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestHome(); }
    void opensInDesignState();
    void countReadsNewestDraws_data();
    void countReadsNewestDraws();
    void hiddenMenuItemOpensIt();
    void escapeKeepsTheWindow_data();
    void escapeKeepsTheWindow();
};

void TestQiuhaonoshow::opensInDesignState()
{
    DrawList list;
    qiuhaonoshow window(list, nullptr);
    QCOMPARE(window.windowTitle(), QString("统计最近未开奖红色球球号"));
    QStringList counts;
    for (int n = 1; n <= 20; ++n)
        counts << QString::number(n);
    QCOMPARE(items(window.Combo1), counts);
    QCOMPARE(window.Combo1->currentText(), QString("5"));
    QVERIFY(!window.Combo1->isEditable());
    QCOMPARE(window.Text1->text(), QString());
    QCOMPARE(window.Command1->text(), QString("开始统计"));
}

void TestQiuhaonoshow::countReadsNewestDraws_data()
{
    QTest::addColumn<QStringList>("draws"); // oldest first, issues 2007001, 2007002, …
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("newest"); // the number texts the result must come from

    QTest::newRow("5 of 8") << eightDraws << 5 << QList(eightDraws.crbegin(), eightDraws.crbegin() + 5);
    QTest::newRow("1 of 8") << eightDraws << 1 << QStringList { eightDraws.last() };
    QTest::newRow("20 of 8: the draws there are")
        << eightDraws << 20 << QList(eightDraws.crbegin(), eightDraws.crend());
    QTest::newRow("an empty list: every red") << QStringList() << 5 << QStringList();
}

void TestQiuhaonoshow::countReadsNewestDraws()
{
    QFETCH(QStringList, draws);
    QFETCH(int, count);
    QFETCH(QStringList, newest);

    MessageRecorder messages;
    DrawList list;
    fillDraws(list, draws);
    // An earlier sort left the flag descending (a stable sort on the empty scratch column keeps
    // the order): the window must not just flip it.
    list.sortBy(DrawList::ScratchColumn, 1);
    QStringList newestFirst = issuesOf(list);
    std::reverse(newestFirst.begin(), newestFirst.end());

    qiuhaonoshow window(list, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Combo1->setCurrentIndex(window.Combo1->findText(QString::number(count)));
    press(window);
    const QString first = window.Text1->text();
    QCOMPARE(first, notDrawnReds(newest));
    QCOMPARE(issuesOf(list), newestFirst);

    // Pressed again: the same text, the same order.
    press(window);
    QCOMPARE(window.Text1->text(), first);
    QCOMPARE(issuesOf(list), newestFirst);
    QVERIFY(messages.shown.isEmpty());

    // The list is left descending, so the next header click sorts ascending.
    QCOMPARE(list.sortOrder(), 1);
    list.headerClick(1);
    std::reverse(newestFirst.begin(), newestFirst.end());
    QCOMPARE(issuesOf(list), newestFirst);
}

void TestQiuhaonoshow::hiddenMenuItemOpensIt()
{
    MainForm form;
    fillDraws(form.drawList(), { "01 02 03 04 05 06 07", "28 29 30 31 32 33 01" });
    QAction *item = nullptr;
    for (QAction *action : form.menu统计->actions())
        if (action->text() == QStringLiteral("最近未开奖红色球球号"))
            item = action;
    QVERIFY(item);
    QVERIFY(!item->isVisible());

    // Answered from inside the modal loop: press 开始统计 on the newest draw, then close.
    QWidget *parent = nullptr;
    QString result;
    auto opened = onNextWindow<qiuhaonoshow>([&](qiuhaonoshow *window) {
        parent = window->parentWidget();
        window->Combo1->setCurrentIndex(0);
        press(*window);
        result = window->Text1->text();
        window->close();
    });
    item->trigger();
    QVERIFY(opened->acted());
    QCOMPARE(parent, &form);
    QCOMPARE(result, notDrawnReds({ "28 29 30 31 32 33 01" }));
    QCOMPARE(form.drawList().issue(0), QString("2007002"));
}

void TestQiuhaonoshow::escapeKeepsTheWindow_data()
{
    QTest::addColumn<QString>("focus"); // the control that has the focus when Escape comes
    QTest::newRow("count") << "count";
    QTest::newRow("run button") << "run button";
    QTest::newRow("result") << "result";
}

void TestQiuhaonoshow::escapeKeepsTheWindow()
{
    QFETCH(QString, focus);
    DrawList list;
    fillDraws(list, eightDraws);
    qiuhaonoshow window(list, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    press(window);
    const QString result = window.Text1->text();
    QWidget *target = focus == QStringLiteral("count") ? static_cast<QWidget *>(window.Combo1)
        : focus == QStringLiteral("run button")        ? static_cast<QWidget *>(window.Command1)
                                                       : static_cast<QWidget *>(window.Text1);
    target->setFocus();

    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QCOMPARE(window.Text1->text(), result);

    window.close(); // the close box still closes it
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestQiuhaonoshow)
#include "tst_qiuhaonoshow.moc"
