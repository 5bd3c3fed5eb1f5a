/*
 * Drives the group filter window and the divide-by-three remainder window through their real
 * buttons and compares the boxes and files they leave behind. init gives each run a new draw list
 * and an empty temporary folder, and cleanup takes both away again. Where a click opens a file
 * dialog, the answer has to be armed before the click, because the click does not return until the
 * dialog is closed. The tests of a run in progress queue a zero timer first, which fires when the
 * run lets events through.
 */
#include "common/drawlist.h"
#include "forecast/ui/batfilter.h"
#include "forecast/ui/divide3remaind.h"
#include "main/ui/mainform.h"
#include "nextwindow.h"
#include "platform/gui/richtextbox.h"
#include "platform/gui/windowhelpers.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <source_location>

namespace {

const QString crlf = QStringLiteral("\r\n");

// A file that cannot be opened gives the same empty array as an empty file, so a save that never
// happened shows up as a mismatch with the expected bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without the Text flag, so CR LF reaches the disk as written. A failing QVERIFY marks the
// test as failed but leaves only this helper; the caller still goes on. The file is closed on
// return, before a window reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

enum class Answer { Accept, Replace, Cancel };

// Answers the next file dialog: types the name (into a name box that each question starts
// empty) and accepts it, or cancels. Replace also answers Yes to Qt's question whether to
// replace an existing file.
[[nodiscard]] std::unique_ptr<NextWindow> answerFileDialog(const QString &name, Answer answer = Answer::Accept,
    const std::source_location &where = std::source_location::current())
{
    // The default argument for where is evaluated at the call, so it holds the line of the test
    // and not a line of this helper.
    return onNextWindow<QFileDialog>(
        [name, answer, where](QFileDialog *dialog) {
            // This is the object name of the name box in Qt's own file dialog; a dialog drawn by
            // the system has no such child to find.
            auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(nameBox);
            // Read before setText overwrites it, but checked only once the dialog is closed: a
            // failing QVERIFY returns from this lambda, and a dialog still open would keep the
            // click of the test from returning.
            const bool startedEmpty = nameBox->text().isEmpty();
            nameBox->setText(name);
            if (answer == Answer::Cancel) {
                dialog->reject();
                QVERIFY(startedEmpty);
                return;
            }
            // Declared outside the if so that it lives through accept(), which opens the replace
            // question and waits inside it for the answer.
            std::unique_ptr<NextWindow> question;
            if (answer == Answer::Replace)
                question = onNextWindow<QMessageBox>(
                    [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); }, 10000, where);
            // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
            // compile, and as the method is virtual, the version of QFileDialog still runs.
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name as a click would
            // A name that is refused leaves the dialog open. It is rejected by hand here, so that
            // the test fails instead of hanging.
            if (dialog->isVisible()) {
                dialog->reject();
                QFAIL("the file dialog did not take the name");
            }
            QVERIFY(startedEmpty);
        },
        10000, where);
}

// The click is delivered synchronously: whatever the button starts, nested dialogs and yields to
// the event loop included, is over when this returns.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name without that ending, which
// then runs once for each row, with init and cleanup around each of these runs.
class TestBatFilter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void boxTools_data();
    void boxTools();
    void escapeAndTabInTheBoxes_data();
    void escapeAndTabInTheBoxes();
    void importFilterAndSave();
    void loadSaveRoundTrip();
    void importReadsChineseCodePage();
    void cancelledDialogsChangeNothing();
    void importRefusesWhatIsNotText_data();
    void importRefusesWhatIsNotText();
    void runDisablesItsButton();
    void closingDuringRunStopsIt();

    void remainderWindowSortsNewestFirst_data();
    void remainderWindowSortsNewestFirst();
    void remainderWindowFilters();
    void remainderWindowWithoutUsableDraw_data();
    void remainderWindowWithoutUsableDraw();

    void menuOpensTheWindows();
    void fitsASmallScreen();

private:
    // Owned by the fixture. The windows that take this list are locals of the tests, so they are
    // gone before cleanup deletes it, also when a check fails half way.
    DrawList *m_list = nullptr;
    // Deleting it removes the folder from the disk with the files in it, so no row sees what an
    // earlier one saved.
    QTemporaryDir *m_dir = nullptr;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestBatFilter::init()
{
    m_list = new DrawList;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TestBatFilter::cleanup()
{
    delete m_list;
    m_list = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void TestBatFilter::boxTools_data()
{
    // An index into the arrays of boxTools and escapeAndTabInTheBoxes. Rows and both arrays have
    // to keep the same order and length; a row without an entry would read past the end.
    QTest::addColumn<int>("box");
    QTest::newRow("existing groups") << 0;
    QTest::newRow("lines to remove") << 1;
    QTest::newRow("filtered groups") << 2;
    QTest::newRow("remainder: groups") << 3;
    QTest::newRow("remainder: filtered groups") << 4;
}

void TestBatFilter::boxTools()
{
    QFETCH(int, box);
    BatFilter filter;
    divide3remaind remainder(*m_list, nullptr);
    struct Tools
    {
        QDialog *window;
        RichTextBox *box;
        QPushButton *clear;
        QPushButton *selectAll;
    };
    const Tools tools[] = {
        { &filter, filter.RichTextBox1, filter.Command1, filter.Command2 },
        { &filter, filter.RichTextBox2, filter.Command4, filter.Command5 },
        { &filter, filter.RichTextBox3, filter.Command8, filter.Command9 },
        { &remainder, remainder.RichTextBox1, remainder.Command1, remainder.Command2 },
        { &remainder, remainder.RichTextBox3, remainder.Command8, remainder.Command9 },
    };
    const Tools &t = tools[box];
    t.window->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check below needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(t.window));

    const QString text = QStringLiteral("01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n");
    t.box->setText(text);
    click(t.selectAll);
    const QTextCursor cursor = t.box->textCursor();
    QCOMPARE(cursor.selectionStart(), 0);
    // characterCount() includes the closing paragraph separator, which a cursor cannot select. A
    // document of 37 characters is therefore wholly selected when the selection ends at 36.
    QCOMPARE(cursor.selectionEnd(), t.box->document()->characterCount() - 1);
    QCOMPARE(QApplication::focusWidget(), t.box);

    click(t.clear);
    QCOMPARE(t.box->text(), QString());
}

void TestBatFilter::escapeAndTabInTheBoxes_data()
{
    boxTools_data();
}

void TestBatFilter::escapeAndTabInTheBoxes()
{
    QFETCH(int, box);
    BatFilter filter;
    divide3remaind remainder(*m_list, nullptr);
    const std::pair<QDialog *, RichTextBox *> boxes[] = {
        { &filter, filter.RichTextBox1 },
        { &filter, filter.RichTextBox2 },
        { &filter, filter.RichTextBox3 },
        { &remainder, remainder.RichTextBox1 },
        { &remainder, remainder.RichTextBox3 },
    };
    const auto [window, target] = boxes[box];
    window->show();
    // Without an active window the box would never gain the focus, and the check after Tab that it
    // has lost it would pass without proving anything.
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QString text = QStringLiteral("01 02 03 04 05 06\r\n");
    target->setText(text);
    target->setFocus();

    // Only the close box closes these windows: Escape would lose every box.
    QTest::keyClick(target, Qt::Key_Escape);
    // A plain QDialog rejects itself on Escape, so the window has to hold the key back for this to
    // pass.
    QVERIFY(window->isVisible());
    QCOMPARE(target->text(), text);

    // Tab moves on to the next control instead of typing a tab into the groups.
    QTest::keyClick(target, Qt::Key_Tab);
    QVERIFY(!target->hasFocus());
    QCOMPARE(target->text(), text);
}

void TestBatFilter::importFilterAndSave()
{
    // The five lines cover a part cut out of a group, a whole group removed, and a group whose
    // remainder starts with blanks.
    writeFile(path("existing.txt"),
        "01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n01 05 12 20 28 33\r\n"
        "13 14 15 16 17 18  07\r\n07 08 09 10 11 12\r\n");
    writeFile(path("remove.txt"), "07 08 09 10 11 12\r\n13 14 15 16 17 18\r\n05\r\n");

    BatFilter filter;
    filter.show();
    auto answered = answerFileDialog(path("existing.txt"));
    click(filter.Command3);
    answered = answerFileDialog(QStringLiteral("remove.txt")); // the folder of the last question
    click(filter.Command6);
    QCOMPARE(filter.RichTextBox2->text(), QStringLiteral("07 08 09 10 11 12\r\n13 14 15 16 17 18\r\n05\r\n"));

    click(filter.Command7);
    // Traced by line: cutting 05 out of the first and third leaves the blanks on both sides of it,
    // hence the double blanks. The second and fifth are removed whole and leave no blank line. The
    // fourth loses its first six numbers, and the remaining "  07" is trimmed to "07". Order is
    // kept.
    const QString expected = QStringLiteral("01 02 03 04  06\r\n01  12 20 28 33\r\n07\r\n");
    QCOMPARE(filter.RichTextBox3->text(), expected);

    // A name typed without an extension gets ".txt".
    answered = answerFileDialog(QStringLiteral("result"));
    click(filter.Command11);
    QCOMPARE(readFile(path("result.txt")), expected.toUtf8());
    QVERIFY(!QFile::exists(path("result")));
}

void TestBatFilter::loadSaveRoundTrip()
{
    // Blank lines, surrounding blanks, a last line without CR LF and Chinese text all survive.
    const QByteArray bytes = QStringLiteral("01 02 03 04 05 06\r\n\r\n  中文 号码 \r\n07 08").toUtf8();
    writeFile(path("list.txt"), bytes);

    divide3remaind remainder(*m_list, nullptr);
    remainder.show();
    auto answered = answerFileDialog(path("list.txt"));
    click(remainder.Command3);
    // Compared as bytes, so a trimmed blank, a dropped blank line or a line break added after "07
    // 08" would each fail.
    QCOMPARE(remainder.RichTextBox1->text().toUtf8(), bytes);

    // Import fills the first box and export writes the third, so the text is carried over by hand
    // to make the round trip.
    remainder.RichTextBox3->setText(remainder.RichTextBox1->text());
    // The file has to exist already, or the question that Answer::Replace waits for would not
    // come.
    writeFile(path("copy.txt"), "an older file, replaced whole");
    answered = answerFileDialog(path("copy.txt"), Answer::Replace);
    click(remainder.Command11);
    QCOMPARE(readFile(path("copy.txt")), bytes);
}

void TestBatFilter::importReadsChineseCodePage()
{
    // A group file from a Chinese Windows system: its code page, not UTF-8.
    writeFile(path("gbk.txt"), "\xb5\xda\xd2\xbb\xd7\xe9\r\n01 02 03 04 05 06\r\n");
    BatFilter filter;
    filter.show();
    auto answered = answerFileDialog(path("gbk.txt"));
    click(filter.Command6);
    // The six bytes before the first CR LF give three characters, two bytes each. They are not
    // valid UTF-8, since the first one can only continue a character there, so the import has to
    // turn to the Chinese code page.
    QCOMPARE(filter.RichTextBox2->text(), QStringLiteral("第一组\r\n01 02 03 04 05 06\r\n"));
}

void TestBatFilter::cancelledDialogsChangeNothing()
{
    BatFilter filter;
    filter.show();
    writeFile(path("list.txt"), "07 08 09 10 11 12\r\n");
    filter.RichTextBox1->setText(QStringLiteral("01 02 03 04 05 06\r\n"));
    // The name typed before cancelling is that of a readable file with another group in it, so an
    // import that ignored the cancel would change the box.
    auto answered = answerFileDialog(path("list.txt"), Answer::Cancel);
    click(filter.Command3);
    QCOMPARE(filter.RichTextBox1->text(), QStringLiteral("01 02 03 04 05 06\r\n"));

    filter.RichTextBox3->setText(QStringLiteral("13 14 15 16 17 18\r\n"));
    answered = answerFileDialog(path("result.txt"), Answer::Cancel);
    click(filter.Command11);
    // Listing the whole folder also catches a file saved under a name other than result.txt.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { "list.txt" });
}

void TestBatFilter::importRefusesWhatIsNotText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The length is passed because a QByteArray made from the bare literal would end at the first
    // NUL and hold nothing but the harmless text "01 02 03".
    QTest::newRow("NUL bytes") << QByteArray("01 02 03\0\0\x01\x02", 11);
    // The byte FF occurs in no valid UTF-8 text and cannot start a GB18030 character, so both
    // decodings have to give up.
    QTest::newRow("neither UTF-8 nor GB18030") << QByteArray("01 02 \xff\xfe\xc3(");
}

void TestBatFilter::importRefusesWhatIsNotText()
{
    QFETCH(QByteArray, bytes);
    writeFile(path("binary.txt"), bytes);
    BatFilter filter;
    filter.show();
    filter.RichTextBox2->setText(QStringLiteral("kept\r\n"));
    // The dialog itself takes the name, since the file exists; the refusal comes after it, from
    // the content.
    auto answered = answerFileDialog(path("binary.txt"));
    click(filter.Command6);
    QCOMPARE(filter.RichTextBox2->text(), QStringLiteral("kept\r\n"));
}

void TestBatFilter::runDisablesItsButton()
{
    BatFilter filter;
    filter.show();
    filter.RichTextBox1->setText(QStringList(300, QStringLiteral("01 02 03 04 05 06")).join(crlf));
    filter.RichTextBox2->setText(QStringList(300, QStringLiteral("07 08 09 10 11 12")).join(crlf));
    // Starts as true, so the test also fails when the run never yields and the timer does not fire
    // in time.
    bool enabledDuringRun = true;
    QTimer::singleShot(0, &filter, [&] { enabledDuringRun = filter.Command7->isEnabled(); });
    click(filter.Command7);
    QVERIFY(!enabledDuringRun);
    QVERIFY(filter.Command7->isEnabled());
    // No group contains the line to remove, so all 300 stay. The input has 299 breaks, from the
    // join; the result has 300, because its last line is ended too.
    QCOMPARE(filter.RichTextBox3->text().count(crlf), 300);
}

void TestBatFilter::closingDuringRunStopsIt()
{
    BatFilter filter;
    filter.show();
    filter.RichTextBox1->setText(QStringLiteral("01 02 03 04 05 06\r\n"));
    filter.RichTextBox2->setText(QStringList(1000, QStringLiteral("07 08 09 10 11 12")).join(crlf));
    filter.RichTextBox3->setText(QStringLiteral("earlier result\r\n"));
    QTimer::singleShot(0, &filter, [&] { filter.close(); });
    click(filter.Command7);
    QVERIFY(!filter.isVisible());
    // A finished run would have put "01 02 03 04 05 06" here. The earlier text shows that a
    // stopped run leaves the result box alone.
    QCOMPARE(filter.RichTextBox3->text(), QStringLiteral("earlier result\r\n"));
}

void TestBatFilter::remainderWindowSortsNewestFirst_data()
{
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<QStringList>("issues");
    QTest::newRow("unsorted, flag ascending") << 0 << QStringList { "2023002", "2023003", "2023001" };
    QTest::newRow("oldest first, flag descending") << 1 << QStringList { "2023001", "2023002", "2023003" };
    QTest::newRow("newest first already") << 1 << QStringList { "2023003", "2023002", "2023001" };
}

void TestBatFilter::remainderWindowSortsNewestFirst()
{
    QFETCH(int, sortOrder);
    QFETCH(QStringList, issues);
    // Keyed by issue, so that each row can append the same three draws in an order of its own.
    const QHash<QString, QString> numbers = { { "2023001", "02 04 06 08 10 12 01" },
        { "2023002", "03 06 09 12 15 18 02" }, { "2023003", "01 05 12 20 28 33 07" } };
    DrawList &list = *m_list;
    for (const QString &issue : issues)
        QVERIFY(list.append(DrawList::keyFor(issue), issue, numbers.value(issue)));
    if (sortOrder == 1)
        list.headerClick(1); // the shared flag left at descending

    divide3remaind remainder(*m_list, nullptr);
    // Opening the window is what sorts the list: newest first, whatever order and sort flag it
    // found.
    QCOMPARE(list.issue(0), QStringLiteral("2023003"));
    QCOMPARE(list.issue(1), QStringLiteral("2023002"));
    QCOMPARE(list.issue(2), QStringLiteral("2023001"));
    QCOMPARE(remainder.Text1->text(), QStringLiteral("01 05 12 20 28 33"));
    // The remainders of 01 05 12 20 28 33 divided by 3, by position: 1, 2, 0, 2, 1, 0. The seventh
    // number, 07, is left out of both fields.
    QCOMPARE(remainder.Text2->text(), QStringLiteral("1 2 0 2 1 0"));

    // The shared flag was left at descending: the next header click sorts ascending.
    list.headerClick(1);
    QCOMPARE(list.issue(0), QStringLiteral("2023001"));
}

void TestBatFilter::remainderWindowFilters()
{
    m_list->append(DrawList::keyFor("2023001"), "2023001", "02 04 06 08 10 12 01");
    m_list->append(DrawList::keyFor("2023002"), "2023002", "01 05 12 20 28 33 07");
    divide3remaind remainder(*m_list, nullptr);
    remainder.show();
    // 04 08 15 29 31 33 gives the remainders 1 2 0 2 1 0, the same as the newest draw. The next
    // group differs only in its last number: 32 leaves 2 where 0 is wanted, and one wrong position
    // is enough to refuse it.
    QVERIFY(remainder.号码是否合格(QStringLiteral("04 08 15 29 31 33")));
    QVERIFY(!remainder.号码是否合格(QStringLiteral("04 08 15 29 31 32")));

    // Editing the shown fields changes nothing: the filter keeps the pattern of the load.
    remainder.Text2->setText(QStringLiteral("0 0 0 0 0 0"));
    remainder.RichTextBox1->setText(QStringLiteral("04 08 15 29 31 33\r\n04 08 15 29 31 32\r\n"
                                                   " 04 08 15 29 31 33 \r\n04 08 15 29 31 33  07\r\n"));
    click(remainder.Command4);
    // The first line passes and the second fails on 32. The third passes once its outer blanks are
    // trimmed, and the fourth is dropped for its seventh number. Had the edited zeros been used,
    // nothing would be left, as 04 leaves 1.
    QCOMPARE(remainder.RichTextBox3->text(), QStringLiteral("04 08 15 29 31 33\r\n04 08 15 29 31 33\r\n"));
    QVERIFY(remainder.Command4->isEnabled());
}

void TestBatFilter::remainderWindowWithoutUsableDraw_data()
{
    QTest::addColumn<QString>("numberText"); // empty: no draw at all
    QTest::newRow("empty draw list") << QString();
    // With five numbers there is no sixth remainder, so the draw gives no pattern and counts as no
    // draw.
    QTest::newRow("five reds") << QStringLiteral("01 05 12 20 28");
}

void TestBatFilter::remainderWindowWithoutUsableDraw()
{
    QFETCH(QString, numberText);
    if (!numberText.isEmpty())
        m_list->append(DrawList::keyFor("2023001"), "2023001", numberText);
    divide3remaind remainder(*m_list, nullptr);
    QCOMPARE(remainder.Text1->text(), QString());
    QCOMPARE(remainder.Text2->text(), QString());
    remainder.RichTextBox1->setText(QStringLiteral("04 08 15 29 31 33\r\n1 2 3 4 5 6\r\n"));
    click(remainder.Command4);
    // Without a pattern no group passes: the result is empty rather than a copy of the input.
    QCOMPARE(remainder.RichTextBox3->text(), QString());
}

void TestBatFilter::menuOpensTheWindows()
{
    MainForm main;
    QAction *filterItem = nullptr;
    QAction *remainderItem = nullptr;
    for (QAction *action : main.menu预测与过滤->actions()) {
        if (action->text() == QStringLiteral("号码组过滤"))
            filterItem = action;
        if (action->text() == QStringLiteral("除3余数预测"))
            remainderItem = action;
    }
    QVERIFY(filterItem && remainderItem);
    QVERIFY(filterItem->isVisible());
    // The item is hidden from the user, yet trigger() below still has to open its window.
    QVERIFY(!remainderItem->isVisible());

    QString opened;
    auto shown = onNextWindow<BatFilter>([&](BatFilter *window) {
        opened = window->windowTitle();
        window->close();
    });
    filterItem->trigger();
    QCOMPARE(opened, QStringLiteral("号码组过滤"));

    // Cleared so that a second window that never opens fails on an empty title instead of on the
    // title of the first.
    opened.clear();
    shown = onNextWindow<divide3remaind>([&](divide3remaind *window) {
        opened = window->windowTitle();
        window->close();
    });
    remainderItem->trigger();
    // The title differs from the menu text: 过滤 in the window, 预测 in the menu.
    QCOMPARE(opened, QStringLiteral("除3余数过滤"));
}

QTEST_MAIN(TestBatFilter)
void TestBatFilter::fitsASmallScreen()
{
    fitWindowsOnScreen(*qApp); // as the program's set-up does
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.show();
    BatFilter filter(&owner);
    // A precondition: on a screen wider than the window, the checks below would pass without any
    // fitting.
    QVERIFY2(filter.width() > available.width(), "the test screen is meant to be narrower than the window");

    filter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&filter));
    // frameGeometry() includes the title bar and borders, which width() and height() leave out.
    QVERIFY(available.contains(filter.frameGeometry()));
    // 另存为 and every other button can be reached.
    for (QPushButton *button : filter.findChildren<QPushButton *>()) {
        // A button's own position is relative to its parent, so it is mapped to screen coordinates
        // before the comparison. findChildren also finds buttons nested in other widgets.
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(available.contains(onScreen), qPrintable(button->text()));
    }
}

#include "tst_batfilter.moc"
