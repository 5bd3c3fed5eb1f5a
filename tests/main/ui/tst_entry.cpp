// The add, change and batch-import windows and the 列表 menu's launchers, on the real widgets.
#include "common/drawlist.h"
#include "main/ui/formadd.h"
#include "main/ui/forminput.h"
#include "main/ui/mainform.h"
#include "messagerecorder.h"
#include "nextwindow.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Drives the entry dialogs through their real text boxes and buttons, then checks the shared
// DrawList for what got in. The direct tests build a list, hand it to a FormAdd or FormInput, fill
// the boxes, click, and read back rows, messages and window state. The launcher tests go through
// MainForm's menu handlers instead: a probe from onNextWindow has to be armed before the handler
// is called, because it fills in and closes the window that the handler opens, and the handler's
// own follow-up work is checked once it returns. The last test runs all three handlers in a row
// and compares the saved file byte for byte.
class TestEntry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void windowsAsDesigned();
    // Qt Test finds a data function by its name, the test's name plus _data, so the two have to be
    // renamed together.
    void addWindow_data();
    void addWindow();
    void refusedEntryKeepsWindowOpen_data();
    void refusedEntryKeepsWindowOpen();
    void changeWindow_data();
    void changeWindow();
    void importMixedLines();
    void importPastedWindowsText();
    void clearAndCancelImport();
    void launchers_data();
    void launchers();
    void changeWithoutSelectionDoesNothing();
    void listFileHoldsEnteredDraws();
};

namespace {
// The click is delivered before this returns, so the button's handler has already run and callers
// can check the result on the next line without waiting.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Two rows whose ball columns were never split, so a split shows in 红1.
void fillTwoRows(DrawList &list)
{
    list.append(QStringLiteral("A2007001"), QStringLiteral("2007001"), QStringLiteral("01 02 03 04 05 06 07"));
    list.append(QStringLiteral("A2007002"), QStringLiteral("2007002"), QStringLiteral("11 12 13 14 15 16 08 00"));
}
} // namespace

// Qt Test runs this before each test function and again before each data row, so no row starts
// with the files or settings of the one before.
void TestEntry::init()
{
    resetTestHome();
}

void TestEntry::windowsAsDesigned()
{
    DrawList list;
    FormAdd add(list);
    QCOMPARE(add.windowTitle(), QStringLiteral("添加或者修改已经开奖的号码"));
    QCOMPARE(add.size(), QSize(417, 141));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(add.minimumSize(), add.maximumSize());
    QCOMPARE(add.Label1->text(), QStringLiteral("彩票期号："));
    QCOMPARE(add.Label3->text(), QStringLiteral("彩票号码："));
    QCOMPARE(add.Command1->text(), QStringLiteral("添加"));
    QCOMPARE(add.Command2->text(), QStringLiteral("取消"));
    QVERIFY(add.Text1->text().isEmpty() && add.Text2->text().isEmpty());

    FormInput input(list);
    QCOMPARE(input.windowTitle(), QStringLiteral("导入福彩开奖历史"));
    QCOMPARE(input.size(), QSize(339, 453));
    QCOMPARE(input.minimumSize(), input.maximumSize());
    QCOMPARE(input.Label1->text(), QStringLiteral("注意格式："));
    QCOMPARE(input.Label2->text(), QStringLiteral("期号  6个红色球 1-2个蓝色球 （空格隔开数字） 例如："));
    QCOMPARE(input.Label3->text(), QStringLiteral("2007024 08 09 17 25 27 32 06 15"));
    QCOMPARE(input.Command1->text(), QStringLiteral("导入"));
    QCOMPARE(input.Command2->text(), QStringLiteral("取消"));
    QCOMPARE(input.Command3->text(), QStringLiteral("清空"));
    QVERIFY(input.Text1->toPlainText().isEmpty());
    // From the left: 清空, 导入, 取消.
    QVERIFY(input.Command3->x() < input.Command1->x() && input.Command1->x() < input.Command2->x());
    // Top to bottom: the sample line, the text box, then the buttons.
    QVERIFY(input.Text1->y() > input.Label3->y() && input.Command1->y() > input.Text1->y());
}

void TestEntry::addWindow_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastNumbers");
    // Only the first six numbers are sorted. The seventh stays last, so 06 follows 32 instead of
    // moving to the front.
    QTest::newRow("seven numbers") << "2007024"
                                   << "32 09 17 25 27 08 06" << 3 << "08 09 17 25 27 32 06";
    // The blanks around the issue have to be gone from the stored row, which is compared with a
    // plain 2007024. Both numbers after the sixth, 06 and 15, keep their typed order.
    QTest::newRow("eight numbers") << " 2007024 "
                                   << "32 09 17 25 27 08 06 15" << 3 << "08 09 17 25 27 32 06 15";
    // 2007001 is already in row 0, so the count stays at 2 and the last row is still the second
    // one from fillTwoRows.
    QTest::newRow("issue taken") << "2007001"
                                 << "32 09 17 25 27 08 06" << 2 << "11 12 13 14 15 16 08 00";
}

void TestEntry::addWindow()
{
    QFETCH(QString, issue);
    QFETCH(QString, numbers);
    QFETCH(int, count);
    QFETCH(QString, lastNumbers);
    MessageRecorder messages;
    DrawList list;
    fillTwoRows(list);
    FormAdd window(list);
    window.添加模式 = true;
    window.show();

    QTest::keyClicks(window.Text1, issue);
    QTest::keyClicks(window.Text2, numbers);
    click(window.Command1);

    QVERIFY(messages.shown.isEmpty()); // a taken issue is refused without a word
    QVERIFY(!window.isVisible());
    QCOMPARE(list.count(), count);
    // With count at 3 this reads the appended row; with 2 it reads the old last row and so shows
    // that nothing was overwritten.
    QCOMPARE(list.numberText(count - 1), lastNumbers);
    QCOMPARE(list.numberText(0), QStringLiteral("01 02 03 04 05 06 07"));
    if (count == 3)
        QCOMPARE(list.issue(2), QStringLiteral("2007024"));
}

void TestEntry::refusedEntryKeepsWindowOpen_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("message");
    QTest::newRow("no issue") << ""
                              << "08 09 17 25 27 32 06"
                              << "信息不完整。";
    // Three blanks count as no numbers at all, so the message is the one for missing input and not
    // the one for too few numbers.
    QTest::newRow("no numbers") << "2007024"
                                << "   "
                                << "信息不完整。";
    // The issue holds two capital letters O where zeros belong.
    QTest::newRow("letter O") << "2OO7024"
                              << "08 09 17 25 27 32 06"
                              << "信息必须都是数字。";
    QTest::newRow("word") << "2007024"
                          << "08 09 abc 25 27 32 06"
                          << "信息必须都是数字。";
    QTest::newRow("too few") << "2007024"
                             << "08 09 17 25"
                             << "彩票号码不足6个：请先输入6个红色球号码，再输入蓝色球号码，号码之间用空格隔开。";
    // There are seven numbers here, but two blanks after 08. The user has to be told about the
    // spacing, not that a number is missing or is not numeric.
    QTest::newRow("gap") << "2007024"
                         << "08  09 17 25 27 32 06"
                         << "前6个红色球号码之间只能用一个空格隔开，请删除多余的空格。";
}

void TestEntry::refusedEntryKeepsWindowOpen()
{
    QFETCH(QString, issue);
    QFETCH(QString, numbers);
    QFETCH(QString, message);
    // Both modes have to refuse the same input with the same message. The recorder, list and
    // window are made anew in each pass, so the count of one message holds for each mode by
    // itself.
    for (const bool adding : { true, false }) {
        MessageRecorder messages;
        DrawList list;
        fillTwoRows(list);
        FormAdd window(list);
        window.添加模式 = adding;
        // Row 1 is the one a wrongly accepted change would overwrite, which is why the checks at
        // the end read that row. A wrongly accepted addition would show in the count instead.
        window.修改行 = 1;
        window.show();
        window.Text1->setText(issue);
        window.Text2->setText(numbers);

        click(window.Command1);

        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().first, MessageKind::Critical);
        QCOMPARE(messages.lastText(), message);
        QVERIFY(window.isVisible());
        // The boxes keep the text exactly as entered, blanks included, so the user can correct it.
        QCOMPARE(window.Text1->text(), issue);
        QCOMPARE(window.Text2->text(), numbers);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.issue(1), QStringLiteral("2007002"));
        QCOMPARE(list.numberText(1), QStringLiteral("11 12 13 14 15 16 08 00"));
    }
}

void TestEntry::changeWindow_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("issue0");
    QTest::addColumn<QString>("numbers0");
    // The row's own issue must not count as taken. The first six numbers, 7 6 5 4 3 2, are sorted
    // and padded to 02 03 04 05 06 07, and the last one becomes 01 in its place.
    QTest::newRow("numbers only") << "2007001"
                                  << "7 6 5 4 3 2 1"
                                  << "2007001"
                                  << "02 03 04 05 06 07 01";
    QTest::newRow("new issue") << "2007009"
                               << "01 02 03 04 05 06 07"
                               << "2007009"
                               << "01 02 03 04 05 06 07";
    // 2007002 belongs to row 1, so the whole change is dropped: row 0 keeps its old issue and also
    // its old numbers, although the numbers given were valid.
    QTest::newRow("issue of another row") << "2007002"
                                          << "7 6 5 4 3 2 1"
                                          << "2007001"
                                          << "01 02 03 04 05 06 07";
}

void TestEntry::changeWindow()
{
    QFETCH(QString, issue);
    QFETCH(QString, numbers);
    QFETCH(QString, issue0);
    QFETCH(QString, numbers0);
    MessageRecorder messages;
    DrawList list;
    fillTwoRows(list);
    // Gives the row one split column by hand. In the first data row the new numbers start with 02,
    // so a split done by the window itself would replace this 01 and be noticed.
    list.setCell(0, DrawList::FirstBallColumn, QStringLiteral("01"));
    FormAdd window(list);
    window.添加模式 = false;
    window.修改行 = 0;
    window.show();
    window.Text1->setText(issue);
    window.Text2->setText(numbers);

    click(window.Command1);

    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.issue(0), issue0);
    // The key is the letter A plus the issue and has to follow a changed issue; otherwise lookups
    // by key would miss the row.
    QCOMPARE(list.key(0), "A" + issue0);
    QCOMPARE(list.numberText(0), numbers0);
    // The row keeps its place and its ball columns until the split runs.
    QCOMPARE(list.cell(0, DrawList::FirstBallColumn), QStringLiteral("01"));
    QCOMPARE(list.issue(1), QStringLiteral("2007002"));
    QCOMPARE(list.numberText(1), QStringLiteral("11 12 13 14 15 16 08 00"));
    QVERIFY(list.containsKey("A" + issue0));
    // After a change to 2007009 the old key must be gone. In the other two cases the issue is
    // still 2007001 and the key must still be found.
    QCOMPARE(list.containsKey(QStringLiteral("A2007001")), issue0 == QStringLiteral("2007001"));
}

void TestEntry::importMixedLines()
{
    MessageRecorder messages;
    DrawList list;
    fillTwoRows(list);
    FormInput window(list);
    window.show();
    // Three of these lines get in. The first has its blanks trimmed and its numbers sorted and
    // padded; 2007012 shows that a comma can separate fields; 2007015 shows that blanks at the end
    // do no harm. 2007013 is skipped for the letter in O6, and 2007014 for having a comma and a
    // blank together between its numbers.
    window.Text1->setPlainText(QStringLiteral("  2007010 33 1 17 5 9 2 16\n"
                                              "2007011 08 09 17 25 27 32\n" // seven fields
                                              "\n"
                                              "2007002 01 01 01 01 01 01 01 01\n" // listed already
                                              "2007012,08,09,17,25,27,32,06,15\n"
                                              "2007013 08 09 17 25 27 32 O6\n"
                                              "2007010 02 03 04 05 06 07 08\n" // pasted twice
                                              "2007014 08, 09, 17, 25, 27, 32, 06\n"
                                              "2007015 08 09 17 25 27 32 06 15  \n  "));

    click(window.Command1);

    // Skipped lines are passed over in silence, and the window still closes as accepted.
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    const QStringList issues = { "2007001", "2007002", "2007010", "2007012", "2007015" };
    // The import fills a missing eighth number with 00, so 2007010 ends in 16 00. The add window
    // stores seven numbers as seven.
    const QStringList texts = { "01 02 03 04 05 06 07", "11 12 13 14 15 16 08 00", "01 02 05 09 17 33 16 00",
        "08 09 17 25 27 32 06 15", "08 09 17 25 27 32 06 15" };
    QCOMPARE(list.count(), issues.size());
    for (int row = 0; row < issues.size(); ++row) {
        QCOMPARE(list.issue(row), issues.at(row));
        QCOMPARE(list.numberText(row), texts.at(row));
    }
}

// Text pasted from a Windows program ends its lines with CR LF.
void TestEntry::importPastedWindowsText()
{
    DrawList list;
    FormInput window(list);
    window.show();
    // The clipboard belongs to the whole application and may hold text from elsewhere, so it is
    // emptied before the paste that must bring nothing.
    QApplication::clipboard()->clear();
    window.Text1->paste(); // nothing on the clipboard: nothing pasted
    QVERIFY(window.Text1->toPlainText().isEmpty());
    QApplication::clipboard()->setText(
        QStringLiteral("2007001 01 02 03 04 05 06 07 08\r\n2007002 11 12 13 14 15 16 09\r\n"));
    window.Text1->paste();
    // The text box's own toPlainText ends lines with a bare LF, while text() has to give them back
    // with CR LF.
    QCOMPARE(window.text(), QStringLiteral("2007001 01 02 03 04 05 06 07 08\r\n2007002 11 12 13 14 15 16 09\r\n"));

    click(window.Command1);

    // The text ends with a line break, and the empty piece after it must not become a third row.
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.numberText(1), QStringLiteral("11 12 13 14 15 16 09 00"));
}

void TestEntry::clearAndCancelImport()
{
    DrawList list;
    FormInput window(list);
    window.show();
    QTest::keyClicks(window.Text1, QStringLiteral("2007001 01 02 03 04 05 06 07"));
    // Clearing only empties the box: the window stays open for another paste.
    click(window.Command3);
    QVERIFY(window.Text1->toPlainText().isEmpty());
    QVERIFY(window.isVisible());
    click(window.Command1); // an empty box imports nothing and closes
    QVERIFY(!window.isVisible());
    QCOMPARE(list.count(), 0);

    // The box holds a valid line this time, so a count of 0 shows that cancelling drops it and not
    // that there was nothing to import.
    FormInput again(list);
    again.show();
    again.Text1->setPlainText(QStringLiteral("2007001 01 02 03 04 05 06 07"));
    click(again.Command2);
    QVERIFY(!again.isVisible());
    QCOMPARE(again.result(), int(QDialog::Rejected));
    QCOMPARE(list.count(), 0);
}

void TestEntry::launchers_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("panelShown"); // panel 3 is left alone after a change
    for (const bool cancel : { false, true }) {
        const char *how = cancel ? "cancel" : "commit";
        // The list starts with two rows. A committed addition makes 3, a change leaves 2, and the
        // import makes 4 because one of its three lines is not a draw.
        QTest::addRow("添加, %s", how) << "add" << cancel << (cancel ? 2 : 3) << true;
        QTest::addRow("修改, %s", how) << "change" << cancel << 2 << false;
        QTest::addRow("批量导入, %s", how) << "import" << cancel << (cancel ? 2 : 4) << true;
    }
}

void TestEntry::launchers()
{
    QFETCH(QString, launcher);
    QFETCH(bool, cancel);
    QFETCH(int, count);
    QFETCH(bool, panelShown);
    MessageRecorder messages;
    MainForm main;
    // A reference to the form's own list, so the rows filled in here are the ones the menu
    // handlers work on.
    DrawList &list = main.drawList();
    fillTwoRows(list);
    main.selectRow(1);
    // A marker text: if it is still there at the end, the handler did not write the panel.
    main.panels[2]->setText(QStringLiteral("old"));
    std::unique_ptr<NextWindow> shown;

    if (launcher == QLatin1String("add")) {
        shown = onNextWindow<FormAdd>([cancel](FormAdd *w) {
            QVERIFY(w->Text1->text().isEmpty() && w->Text2->text().isEmpty());
            w->Text1->setText(QStringLiteral("2007003"));
            w->Text2->setText(QStringLiteral("21 22 23 24 25 26 10"));
            click(cancel ? w->Command2 : w->Command1);
        });
        main.menu添加_Click();
    } else if (launcher == QLatin1String("change")) {
        shown = onNextWindow<FormAdd>([cancel](FormAdd *w) {
            // For a change the window has to open with the selected row's issue and numbers
            // already filled in; the issue is then left as it is.
            QCOMPARE(w->Text1->text(), QStringLiteral("2007002"));
            QCOMPARE(w->Text2->text(), QStringLiteral("11 12 13 14 15 16 08 00"));
            w->Text2->setText(QStringLiteral("26 25 24 23 22 21 10"));
            click(cancel ? w->Command2 : w->Command1);
        });
        main.menu修改_Click();
    } else {
        shown = onNextWindow<FormInput>([cancel](FormInput *w) {
            QVERIFY(w->Text1->toPlainText().isEmpty());
            // The middle line is not a draw and has to be skipped without stopping the line after
            // it.
            w->Text1->setPlainText(QStringLiteral("2007003 01 02 03 04 05 06 07\nbad\n2007004 1 2 3 4 5 6 7 8"));
            click(cancel ? w->Command2 : w->Command1);
        });
        main.menu导入_Click();
    }

    QVERIFY(shown->acted());
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(list.count(), count);
    // Every row's ball columns are split afresh, whatever the window did.
    QCOMPARE(list.cell(0, DrawList::FirstBallColumn), QStringLiteral("01"));
    // Row 0 has seven numbers, so the seventh ball column holds 07 and the eighth stays empty.
    QCOMPARE(list.cell(0, DrawList::FirstBallColumn + 6), QStringLiteral("07"));
    QCOMPARE(list.cell(0, DrawList::FirstBallColumn + 7), QString());
    // The first two characters of the number text are the first ball. After a cancel the last row
    // is row 1, whose columns were empty until the handler split them, so 11 has to appear here
    // too.
    QCOMPARE(list.cell(count - 1, DrawList::FirstBallColumn), list.numberText(count - 1).left(2));
    QCOMPARE(main.panels[2]->text(), panelShown ? QStringLiteral("彩票期数：%1").arg(count) : QStringLiteral("old"));
    // Only a committed change may alter row 1; additions and imports go in after it.
    const bool changed = launcher == QLatin1String("change") && !cancel;
    QCOMPARE(list.numberText(1),
        changed ? QStringLiteral("21 22 23 24 25 26 10") : QStringLiteral("11 12 13 14 15 16 08 00"));
    // The selection has to survive the rewriting of the ball columns and any rows added.
    QCOMPARE(main.selectedRow(), 1);
}

void TestEntry::changeWithoutSelectionDoesNothing()
{
    MainForm main;
    fillTwoRows(main.drawList());
    main.panels[2]->setText(QStringLiteral("old"));
    // Should a window show, the probe closes it and the call returns.
    auto probe = onNextWindow<QDialog>([](QDialog *dialog) { dialog->reject(); });

    main.menu修改_Click();
    QTest::qWait(20); // let the probe run: it must find no window
    probe->stop();

    // Together with the wait above, this shows that no dialog came up, neither during the call nor
    // shortly after it.
    QVERIFY(!probe->acted());
    QCOMPARE(main.drawList().cell(0, DrawList::FirstBallColumn), QString()); // no split either
    QCOMPARE(main.panels[2]->text(), QStringLiteral("old"));
}

// What the windows enter is what the exit save writes.
void TestEntry::listFileHoldsEnteredDraws()
{
    MainForm main;
    auto shown = onNextWindow<FormAdd>([](FormAdd *w) {
        w->Text1->setText(QStringLiteral("2007001"));
        w->Text2->setText(QStringLiteral("32 09 17 25 27 08 06"));
        click(w->Command1);
    });
    main.menu添加_Click();
    QVERIFY(shown->acted());
    shown = onNextWindow<FormInput>([](FormInput *w) {
        w->Text1->setPlainText(QStringLiteral("2007002 01 02 03 04 05 06 07 08"));
        click(w->Command1);
    });
    main.menu导入_Click();
    QVERIFY(shown->acted());
    // The change handler works on the selected row and does nothing without one, so the row is
    // selected first.
    main.selectRow(0);
    shown = onNextWindow<FormAdd>([](FormAdd *w) {
        // Only the seventh number differs from the first entry, 16 for 06, so the saved line shows
        // whether the change reached the file.
        w->Text2->setText(QStringLiteral("32 09 17 25 27 08 16"));
        click(w->Command1);
    });
    main.menu修改_Click();
    QVERIFY(shown->acted());

    const QString path = homeFile(QStringLiteral("list.kvx"));
    main.保存列表(path);
    // Each line holds the issue, the number text and the first ball column, joined by *=* and
    // ended by CR LF. The third field, 08 and 01 here, is filled because the menu handlers split
    // the rows before the save.
    QCOMPARE(readBytes(path),
        QStringLiteral("2007001*=*08 09 17 25 27 32 16*=*08\r\n"
                       "2007002*=*01 02 03 04 05 06 07 08*=*01\r\n")
            .toUtf8());
}

// The class with Q_OBJECT is defined in this .cpp file, so the moc include after this line is
// needed to bring in its meta-object code.
QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
