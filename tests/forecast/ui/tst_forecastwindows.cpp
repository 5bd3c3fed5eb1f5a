// The three prediction windows: their checks and messages, the run, the settings and the
// result-box tools, driven through the real widgets.
#include "common/ballrange.h"
#include "common/drawhistorykeys.h"
#include "common/drawlist.h"
#include "common/processvalues.h"
#include "forecast/ui/forecastbet.h"
#include "forecast/ui/forecastfilter.h"
#include "forecast/ui/forecastnormal.h"
#include "main/ui/mainform.h"
#include "messagerecorder.h"
#include "nextwindow.h"
#include "platform/gui/richtextbox.h"
#include "platform/settingsstore.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Variant = ForecastWindow::Variant;
// Lets a test table hold a Variant in a column and QFETCH read it back. It specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ForecastWindow::Variant)

namespace {
// Stands in for the generator where a test needs to know exactly which groups come.
struct Script
{
    QStringList groups; // taken in turn, cycling; "" = the generator gave up
    // Counts from 1, and includes calls that found nothing.
    int calls = 0;
    // Called from inside the run, before the group is handed over, so a test can look at the
    // window or queue a timer while the run is under way.
    std::function<void(int call)> onCall;
    QString next()
    {
        // Raised before the hook is called, so the hook sees the number of the current call and
        // the first one is 1.
        ++calls;
        if (onCall)
            onCall(calls);
        // Call 1 takes index 0; with three groups, call 4 comes back to index 0. An empty list
        // means that nothing is ever found, and testing for it first also avoids a modulo by zero.
        return groups.isEmpty() ? QString() : groups.at((calls - 1) % groups.size());
    }
};

// Puts the script in place of the generator by overriding its one virtual method. The checks, the
// run loop, the settings and the box handling remain those of the real window.
template <class Window> class Scripted : public Window, public Script
{
public:
    // No parent is passed, so the unique_ptr in Opened is the sole owner.
    explicit Scripted(DrawList &list)
        : Window(list, nullptr)
    {
    }

protected:
    QString 预测号码() override { return next(); }
};

// Both members point at the same heap object, seen through two of its base classes. Moving an
// Opened leaves script valid, but it dangles once window is reset or destroyed.
struct Opened
{
    std::unique_ptr<ForecastWindow> window;
    Script *script = nullptr;
};

// Each case keeps a pointer of the concrete type, because only that converts to both
// ForecastWindow and Script; the two bases know nothing of each other.
Opened openScripted(Variant variant, DrawList &list)
{
    Opened o;
    switch (variant) {
    case Variant::Normal: {
        auto *w = new Scripted<ForecastNormal>(list);
        o.window.reset(w);
        o.script = w;
        break;
    }
    case Variant::Filter: {
        auto *w = new Scripted<ForecastFilter>(list);
        o.window.reset(w);
        o.script = w;
        break;
    }
    case Variant::Bet: {
        auto *w = new Scripted<ForecastBet>(list);
        o.window.reset(w);
        o.script = w;
        // Enough bet numbers for the first item, so the bet check lets the run go on.
        w->Text3->setText(QStringLiteral("01 02 03 04 05"));
        break;
    }
    }
    return o;
}

// The same three windows with their own generator, for tests that do not depend on which groups
// come out.
std::unique_ptr<ForecastWindow> openReal(Variant variant, DrawList &list)
{
    switch (variant) {
    case Variant::Normal:
        return std::make_unique<ForecastNormal>(list, nullptr);
    case Variant::Filter:
        return std::make_unique<ForecastFilter>(list, nullptr);
    case Variant::Bet:
        return std::make_unique<ForecastBet>(list, nullptr);
    }
    // Reached only with a value outside the enum; the null pointer would then fail at its first
    // use.
    return {};
}

// Six two-digit numbers with single blanks make 17 characters. groupA and groupB share no number,
// so a mix-up of the two shows in the box.
const QString groupA = QStringLiteral("01 05 12 20 28 33");
const QString groupB = QStringLiteral("02 06 13 21 29 32");
const QString crlf = QStringLiteral("\r\n");

// Has to be called before a test adds its other columns, since rows are filled in column order and
// start with the variant.
void addVariants()
{
    QTest::addColumn<Variant>("variant");
}
} // namespace

// Most tests declare their DrawList before the window that refers to it, so the window is
// destroyed first. Settings, ball ranges, history keys and the clipboard are shared by the whole
// process, so a test that reads one of them has to start from a known state.
class TestForecastWindows : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Closing a window stores its fields, and the next one opened would load them. A new home
        // for each row keeps defaults such as the count "1" true.
        resetTestHome();
        // filterCheckMessage narrows the range of the first ball in this global table; without the
        // reset the narrow range would reach the tests after it.
        Shared::ballRangeTable = BallRangeTable();
    }

    void design_data();
    void design();
    void countChecks_data();
    void countChecks();
    void singleAppendsBatchReplaces_data();
    void singleAppendsBatchReplaces();
    void busyLabelAndYields();
    void closingDuringRunStopsIt();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void filterAndBetLinesStayApart();
    void storedLineIsCut();
    void storedBetCount_data();
    void storedBetCount();
    void filterCheckMessage_data();
    void filterCheckMessage();
    void betCheckMessage_data();
    void betCheckMessage();
    void realGeneratorRuns_data();
    void realGeneratorRuns();
    void historyKeysFromTheDrawList();
    void clearBox();
    void singleRunMovesTheCaret_data();
    void singleRunMovesTheCaret();
    void escapeKeepsTheWindow_data();
    void escapeKeepsTheWindow();
    void escapeDuringRunDoesNotStopIt();
    void tabLeavesTheResultBox_data();
    void tabLeavesTheResultBox();
    void removeDuplicates_data();
    void removeDuplicates();
    void copyAll_data();
    void copyAll();
    void recentAbsentReds_data();
    void recentAbsentReds();
    void launchersOpenTheWindows();
};

void TestForecastWindows::design_data()
{
    addVariants();
    QTest::addColumn<QString>("caption");
    QTest::newRow("normal") << Variant::Normal << "一般性预测";
    QTest::newRow("filter") << Variant::Filter << "过滤式预测";
    QTest::newRow("bet") << Variant::Bet << "投注式预测";
}

void TestForecastWindows::design()
{
    QFETCH(Variant, variant);
    QFETCH(QString, caption);
    DrawList list;
    auto window = openReal(variant, list);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->Label1->text(), QStringLiteral("每次预测           组号码"));
    QCOMPARE(window->Text2->text(), QStringLiteral("1"));
    QVERIFY(!window->Check1->isChecked());
    QVERIFY(!window->Check2->isChecked());
    QVERIFY(window->RichTextBox1->text().isEmpty());
    // isHidden() and not !isVisible(): the window itself is not shown in this test, so isVisible()
    // would be false for each of its controls and prove nothing.
    QVERIFY(window->Label4->isHidden());
    QCOMPARE(window->Command1->text(), QStringLiteral("下期预测"));
    QCOMPARE(window->Command2->text(), QStringLiteral("清空预测结果"));
    QCOMPARE(window->Command3->text(), QStringLiteral("复制全部"));
    QCOMPARE(window->Command4->text(), QStringLiteral("导出到WORD"));
    QCOMPARE(window->Command5->text(), QStringLiteral("滤掉重复"));
    // Text2 lies over the blank gap of Label1's sentence.
    QVERIFY(window->Label1->geometry().contains(window->Text2->geometry().center()));

    // These pointers are null where a window has no such control, which is why the tests shared by
    // the variants ask before using them.
    QCOMPARE(window->Text3 != nullptr, variant != Variant::Normal);
    QCOMPARE(window->Combo1 != nullptr, variant == Variant::Bet);
    if (window->Text3) {
        // 23 numbers take 68 characters with their blanks and fit whole; 24 would need 71.
        QCOMPARE(window->Text3->maxLength(), 70);
        QCOMPARE(window->Label6->text(),
            variant == Variant::Filter ? QStringLiteral("红色球不允许出现的号码：")
                                       : QStringLiteral("投注红色球的号码："));
    }
    if (window->Combo1) {
        QCOMPARE(window->Combo1->count(), 15);
        QCOMPARE(window->Combo1->itemText(0), QStringLiteral("1个"));
        QCOMPARE(window->Combo1->itemText(14), QStringLiteral("4-5个"));
        QVERIFY(window->Command6->isHidden());
        QCOMPARE(window->Command6->text(), QStringLiteral("最近5期未出现号码"));
    }
}

void TestForecastWindows::countChecks_data()
{
    addVariants();
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message"); // empty: the run goes on
    QTest::addColumn<int>("groups");

    // A text that reads as a number but does not round to 1-10000 gets the range message, however
    // large it is: 400 nines are beyond a double and still count as a number. Text that is no
    // number gets the other message. Halves round to even, so "0.5" becomes 0 and is refused,
    // while "1.5" becomes 2 and runs.
    const QString range = QStringLiteral("每次预测的号码数，必须是1-10000的数字！");
    const QString number = QStringLiteral("每次预测的号码数，必须是数字！");
    const struct
    {
        const char *name;
        QString count;
        QString message;
        int groups;
    } cases[] = {
        { "zero", "0", range, 0 },
        { "negative", "-3", range, 0 },
        { "above 10000", "10001", range, 0 },
        { "half rounds to even zero", "0.5", range, 0 },
        { "beyond 32 bits", "99999999999", range, 0 },
        { "letters", "abc", number, 0 },
        { "empty", "", number, 0 },
        { "tab is not a blank", "\t7", number, 0 },
        { "blanks around", "  7  ", QString(), 7 },
        { "one and a half gives two", "1.5", QString(), 2 },
        { "upper bound", "10000", QString(), 10000 },
        // Read as the system's regional settings read numbers.
        { "group separator", "1" + QLocale::system().groupSeparator() + "000", QString(), 1000 },
        { "exponent", "1e1", QString(), 10 },
        { "hundreds of nines", QString(400, QLatin1Char('9')), range, 0 },
        { "hundred thousand digits", "1" + QString(100000, QLatin1Char('0')), range, 0 },
    };
    // Each case runs in all three windows, 15 cases and 45 rows, since each has to refuse the same
    // counts. The prefix keeps the row names distinct.
    for (Variant v : { Variant::Normal, Variant::Filter, Variant::Bet }) {
        const char *prefix = v == Variant::Normal ? "normal: " : v == Variant::Filter ? "filter: " : "bet: ";
        for (const auto &c : cases)
            QTest::newRow(qPrintable(QString::fromLatin1(prefix) + QString::fromLatin1(c.name)))
                << v << c.count << c.message << c.groups;
    }
}

void TestForecastWindows::countChecks()
{
    QFETCH(Variant, variant);
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(int, groups);
    DrawList list;
    Opened o = openScripted(variant, list);
    // A single group that repeats, so the expected box is that group times the count.
    o.script->groups = { groupA };
    o.window->show();
    o.window->Text2->setText(count);
    MessageRecorder messages;

    QTest::mouseClick(o.window->Command1, Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(o.window->预测组数, groups);
        // One call of the generator for each group asked for, with no extra attempts by the run
        // itself.
        QCOMPARE(o.script->calls, groups);
        QCOMPARE(o.window->RichTextBox1->text(), QString(groupA + crlf).repeated(groups));
    } else {
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().first, MessageKind::Critical);
        QCOMPARE(messages.lastText(), message);
        // The count is refused before the generator is asked even once.
        QCOMPARE(o.script->calls, 0);
        // The focusWidget() of a window names the child that has or would get the focus, so unlike
        // hasFocus() it needs no active window.
        QCOMPARE(o.window->focusWidget(), o.window->Text2);
    }
    // Button and label have to be back in their resting state after a refusal as well as after a
    // run.
    QVERIFY(o.window->Command1->isEnabled());
    QVERIFY(o.window->Label4->isHidden());
}

void TestForecastWindows::singleAppendsBatchReplaces_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");

    // A count of 1 adds to what the box holds; a larger count replaces it.
    const QString held = QStringLiteral("09 10 11 12 13 14") + crlf;
    QTest::newRow("single appends") << "1" << QStringList { groupA } << held << held + groupA + crlf << QString();
    QTest::newRow("single appends after a text without a break")
        << "1" << QStringList { groupA } << "x" << QStringLiteral("x") + groupA + crlf << QString();
    // The empty string stands for a generator that found nothing. With a count of 1 this is
    // reported and the box stays; in a batch such groups are left out without a message, even if
    // that empties the box.
    QTest::newRow("single not found keeps the box")
        << "1" << QStringList { QString() } << held << held << "无法预测，设置的条件不合理，请重新设置！";
    QTest::newRow("batch replaces") << "2" << QStringList { groupA, groupB } << held << groupA + crlf + groupB + crlf
                                    << QString();
    QTest::newRow("batch leaves out groups not found")
        << "3" << QStringList { groupA, QString(), groupB } << held << groupA + crlf + groupB + crlf << QString();
    QTest::newRow("batch with nothing found empties the box")
        << "5" << QStringList { QString() } << held << QString() << QString();
}

void TestForecastWindows::singleAppendsBatchReplaces()
{
    QFETCH(QString, count);
    QFETCH(QStringList, groups);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, message);
    DrawList list;
    Opened o = openScripted(Variant::Normal, list);
    o.script->groups = groups;
    o.window->show();
    o.window->RichTextBox1->setText(before);
    o.window->Text2->setText(count);
    MessageRecorder messages;

    QTest::mouseClick(o.window->Command1, Qt::LeftButton);

    QCOMPARE(o.window->RichTextBox1->text(), after);
    // An empty expected text means that no message was shown.
    QCOMPARE(messages.lastText(), message);
}

void TestForecastWindows::busyLabelAndYields()
{
    DrawList list;
    Opened o = openScripted(Variant::Normal, list);
    o.window->show();
    o.window->Text2->setText(QStringLiteral("2500"));
    // The hook stores what it sees and the checks follow after the click: a failing QVERIFY inside
    // the lambda would end the lambda but not the run.
    bool busyAtFirst = false;
    bool disabledAtFirst = false;
    // Stays at -1 if the timer never fires, which cannot be mistaken for a call number.
    int firedAt = -1;
    o.script->groups = { groupA };
    o.script->onCall = [&](int call) {
        if (call == 1) {
            busyAtFirst = o.window->Label4->isVisible() && o.window->isRunning();
            disabledAtFirst = !o.window->Command1->isEnabled();
            // Runs at the run's next yield to the interface.
            QTimer::singleShot(0, o.window.get(), [&] { firedAt = o.script->calls; });
        }
    };

    QTest::mouseClick(o.window->Command1, Qt::LeftButton);

    QVERIFY(busyAtFirst);
    QVERIFY(disabledAtFirst);
    // The timer is queued during call 1 but has to wait until the run lets events through, which
    // happens for the first time after 1000 groups.
    QCOMPARE(firedAt, 1000);
    QCOMPARE(o.script->calls, 2500);
    QVERIFY(o.window->Label4->isHidden());
    QVERIFY(o.window->Command1->isEnabled());
}

void TestForecastWindows::closingDuringRunStopsIt()
{
    DrawList list;
    Opened o = openScripted(Variant::Filter, list);
    o.window->show();
    o.window->Text2->setText(QStringLiteral("5000"));
    o.window->Text3->setText(QStringLiteral("07"));
    o.window->RichTextBox1->setText(QStringLiteral("kept"));
    o.script->groups = { groupA };
    o.script->onCall = [&](int call) {
        if (call == 1)
            QTimer::singleShot(0, o.window.get(), [&] {
                // The user edits the line and closes the window while the run yields.
                o.window->Text3->setText(QStringLiteral("08 09"));
                // Runs inside the run's own yield, so the window is closed while its loop is still
                // on the call stack. The object has to outlive the loop, which it does here
                // because Opened owns it.
                o.window->close();
            });
    };

    QTest::mouseClick(o.window->Command1, Qt::LeftButton);

    // The close came at the yield after group 1000, and none of the remaining 4000 groups was
    // generated.
    QCOMPARE(o.script->calls, 1000);
    QVERIFY(!o.window->isVisible());
    // The last argument comes back when nothing is stored, so "?" would mean that closing did not
    // save.
    QCOMPARE(readStoredSetting("ForecastFilter", "组数", "?"), QStringLiteral("5000"));
    // The edited line is stored, not the "07" the run began with: the settings are taken from the
    // controls as they are on closing.
    QCOMPARE(readStoredSetting("ForecastFilter", "过滤", "?"), QStringLiteral("08 09"));
    // A batch reaches the box only when it is complete; the 1000 groups already made are dropped.
    QCOMPARE(o.window->RichTextBox1->text(), QStringLiteral("kept"));
}

void TestForecastWindows::settingsRoundTrip_data()
{
    addVariants();
    QTest::newRow("normal") << Variant::Normal;
    QTest::newRow("filter") << Variant::Filter;
    QTest::newRow("bet") << Variant::Bet;
}

void TestForecastWindows::settingsRoundTrip()
{
    QFETCH(Variant, variant);
    DrawList list;
    {
        auto window = openReal(variant, list);
        window->show();
        // The blanks around the number show that the field is stored as typed and not as the
        // number it is read as.
        window->Text2->setText(QStringLiteral(" 37 "));
        window->Check1->setChecked(true);
        window->Check2->setChecked(true);
        window->RichTextBox1->setText(groupA + crlf);
        if (window->Text3)
            window->Text3->setText(QStringLiteral("05 06 07"));
        if (window->Combo1)
            window->Combo1->setCurrentIndex(13);
        // Closing writes the settings. The block then destroys this window before the second one
        // loads them.
        window->close();
    }
    auto window = openReal(variant, list);
    QCOMPARE(window->Text2->text(), QStringLiteral(" 37 "));
    // Neither check box nor the results are carried over; a new window starts with them unset and
    // empty, although all three were filled above.
    QVERIFY(!window->Check1->isChecked());
    QVERIFY(!window->Check2->isChecked());
    QVERIFY(window->RichTextBox1->text().isEmpty());
    if (window->Text3)
        QCOMPARE(window->Text3->text(), QStringLiteral("05 06 07"));
    if (window->Combo1) {
        QCOMPARE(window->Combo1->currentIndex(), 13);
        // The list choice is stored as its position counted from 0, not as the text of the item.
        QCOMPARE(readStoredSetting("ForecastBet", "投注个数", "?"), QStringLiteral("13"));
    }
    QCOMPARE(readStoredSetting(window->sectionName(), "组数", "?"), QStringLiteral(" 37 "));
}

void TestForecastWindows::filterAndBetLinesStayApart()
{
    DrawList list;
    {
        ForecastFilter filter(list, nullptr);
        filter.show();
        filter.Text3->setText(QStringLiteral("01 02"));
        filter.close();
    }
    {
        ForecastBet bet(list, nullptr);
        // Both windows store their line under the same key, 过滤, but in sections of their own.
        // Opened after the filter window has saved, the bet window must still start empty.
        QVERIFY(bet.Text3->text().isEmpty());
        bet.show();
        bet.Text3->setText(QStringLiteral("30 31 32"));
        bet.close();
    }
    ForecastFilter filter(list, nullptr);
    QCOMPARE(filter.Text3->text(), QStringLiteral("01 02"));
    ForecastBet bet(list, nullptr);
    QCOMPARE(bet.Text3->text(), QStringLiteral("30 31 32"));
}

void TestForecastWindows::storedLineIsCut()
{
    const QString longLine
        = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25");
    // Guards the test itself: a line that fits would make the cut below invisible.
    QVERIFY(longLine.size() > 70);
    // Written straight to the store, because typing or setting it in the box would already be
    // limited to 70 characters.
    writeStoredSetting("ForecastFilter", "过滤", longLine);
    writeStoredSetting("ForecastBet", "过滤", longLine);
    DrawList list;
    ForecastFilter filter(list, nullptr);
    // The 25 numbers take 74 characters. The cut ignores number boundaries: it keeps 01 to 23
    // whole, a blank, and then the lone "2" of 24.
    QCOMPARE(filter.Text3->text(), longLine.left(70));
    ForecastBet bet(list, nullptr);
    QCOMPARE(bet.Text3->text(), longLine.left(70));
}

void TestForecastWindows::storedBetCount_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("position");
    QTest::newRow("first") << "0" << 0;
    QTest::newRow("last") << "14" << 14;
    // A half goes to the even neighbour, so 2.5 gives 2 where ordinary rounding would give 3.
    QTest::newRow("rounded") << "2.5" << 2;
    // Not one of the fifteen positions: the first item, so the bet check has an item.
    QTest::newRow("past the list") << "15" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("not a number") << "abc" << 0;
}

void TestForecastWindows::storedBetCount()
{
    QFETCH(QString, stored);
    QFETCH(int, position);
    // Stored before the window is made, since the constructor is what loads it.
    writeStoredSetting("ForecastBet", "投注个数", stored);
    DrawList list;
    ForecastBet bet(list, nullptr);
    QCOMPARE(bet.Combo1->currentIndex(), position);
}

void TestForecastWindows::filterCheckMessage_data()
{
    QTest::addColumn<int>("min1");
    QTest::addColumn<int>("max1");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty line, default ranges") << 1 << 33 << "" << false;
    // The range 5..5 holds one number and the line excludes it, so the first ball has nothing left
    // to be.
    QTest::newRow("only number of a position excluded") << 5 << 5 << "05" << true;
    // From 9 to 8 there is no number at all, so the ranges alone can be refused without any
    // excluded number.
    QTest::newRow("min above max, empty line") << 9 << 8 << "" << true;
    // The line is matched as text: "1" is part of "11" and excludes it, while the "01" of the next
    // row is not. One-digit entries therefore exclude more than the number they name.
    QTest::newRow("one digit empties 11..11") << 11 << 11 << "1" << true;
    QTest::newRow("two digits leave 11..11") << 11 << 11 << "01" << false;
}

void TestForecastWindows::filterCheckMessage()
{
    QFETCH(int, min1);
    QFETCH(int, max1);
    QFETCH(QString, line);
    QFETCH(bool, refused);
    // Index 0 is the first of the six positions; the other five keep their default range.
    Shared::ballRangeTable.min[0] = min1;
    Shared::ballRangeTable.max[0] = max1;
    DrawList list;
    Opened o = openScripted(Variant::Filter, list);
    o.script->groups = { groupA };
    o.window->show();
    o.window->Text3->setText(line);
    o.window->Text2->setText(QStringLiteral("abc")); // the filter check comes first
    MessageRecorder messages;

    QTest::mouseClick(o.window->Command1, Qt::LeftButton);

    // Exactly one message in both cases. After a refused filter the bad count is not reported as
    // well, and after an accepted one it is what stops the run, so the generator is never reached.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().first, MessageKind::Critical);
    if (refused) {
        QCOMPARE(
            messages.lastText(), QStringLiteral("“红色球不允许出现的号码”设置不合理，或者1-6号球设置的范围不合理！"));
        // Where the click left it, not moved to the count.
        QCOMPARE(o.window->focusWidget(), o.window->Command1);
    } else {
        QCOMPARE(messages.lastText(), QStringLiteral("每次预测的号码数，必须是数字！"));
    }
    QCOMPARE(o.script->calls, 0);
}

void TestForecastWindows::betCheckMessage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cleaned");
    const QString bet = QStringLiteral("要求出现投注号码的个数不合理，或者投注号码不规范！\r\n请重新选择和设置！");
    const QString number = QStringLiteral("每次预测的号码数，必须是数字！");
    // An item asks for at least as many valid numbers as its upper end: 3个 is refused with two,
    // and 1-5个 with four. The count is "abc" here too, yet only the bet message comes, which shows
    // the order of the two checks.
    QTest::newRow("too few for 3个") << "3个"
                                     << "05 12"
                                     << "abc" << bet << "05 12";
    // The line is rewritten in two-digit form by the check, 5 becoming 05, and stays so although
    // the count then stops the run.
    QTest::newRow("enough for 3个, count checked next") << "3个"
                                                        << "5 12 20"
                                                        << "abc" << number << "05 12 20";
    QTest::newRow("1-5个 needs five") << "1-5个"
                                      << "01 02 03 04"
                                      << "1" << bet << "01 02 03 04";
    // The scan stops at abc, 20 is lost with it; the line stays rewritten after the count message.
    QTest::newRow("scan stops at a bad token") << "2个"
                                               << "5 12 abc 20"
                                               << "0"
                                               << "每次预测的号码数，必须是1-10000的数字！"
                                               << "05 12";
    QTest::newRow("empty line") << "1个"
                                << ""
                                << "1" << bet << "";
}

void TestForecastWindows::betCheckMessage()
{
    QFETCH(QString, item);
    QFETCH(QString, line);
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(QString, cleaned);
    DrawList list;
    ForecastBet bet(list, nullptr);
    bet.show();
    bet.Combo1->setCurrentText(item);
    // setCurrentText() ignores a text that is not in a fixed list and leaves the old item chosen,
    // so a misspelt item in the table is caught here.
    QCOMPARE(bet.Combo1->currentText(), item);
    bet.Text3->setText(line);
    bet.Text2->setText(count);
    bet.RichTextBox1->setText(QStringLiteral("kept"));
    MessageRecorder messages;

    QTest::mouseClick(bet.Command1, Qt::LeftButton);

    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().first, MessageKind::Critical);
    QCOMPARE(messages.lastText(), message);
    // Checked in each row, since the line is rewritten whether the bet check passes or refuses.
    QCOMPARE(bet.Text3->text(), cleaned);
    QCOMPARE(bet.RichTextBox1->text(), QStringLiteral("kept"));
}

// The generated groups are random, so this test checks what must hold for each of them rather than
// exact text.
void TestForecastWindows::realGeneratorRuns_data()
{
    addVariants();
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("blue");
    QTest::newRow("normal") << Variant::Normal << QString() << QString() << false;
    QTest::newRow("normal with blue") << Variant::Normal << QString() << QString() << true;
    QTest::newRow("filter") << Variant::Filter << "02 08 26" << QString() << false;
    QTest::newRow("bet, one or two") << Variant::Bet << "05 12 20 30"
                                     << "1-2个" << true;
}

void TestForecastWindows::realGeneratorRuns()
{
    QFETCH(Variant, variant);
    QFETCH(QString, line);
    QFETCH(QString, item);
    QFETCH(bool, blue);
    DrawList list;
    auto window = openReal(variant, list);
    window->show();
    if (window->Text3)
        window->Text3->setText(line);
    if (window->Combo1)
        window->Combo1->setCurrentText(item);
    window->Check1->setChecked(blue);
    window->Text2->setText(QStringLiteral("200"));
    MessageRecorder messages;

    QTest::mouseClick(window->Command1, Qt::LeftButton);
    // The batch of 200 fills the box and the single run adds one more, so both ways of writing to
    // it are covered, giving 201 lines.
    window->Text2->setText(QStringLiteral("1"));
    QTest::mouseClick(window->Command1, Qt::LeftButton);

    QVERIFY(messages.shown.isEmpty());
    const QString text = window->RichTextBox1->text();
    QVERIFY(text.endsWith(crlf));
    // The final CR LF is cut off first; split() would otherwise add an empty last entry and count
    // 202.
    const QStringList groups = text.left(text.size() - 2).split(crlf);
    QCOMPARE(groups.size(), 201);
    for (const QString &group : groups) {
        // Six two-digit numbers and five blanks make 17. The blue ball adds two blanks and two
        // digits, giving 21.
        QCOMPARE(group.size(), blue ? 21 : 17);
        // Cut to the red part first, because the blue ball may well be one of the excluded or
        // chosen numbers.
        const QStringList reds = group.left(17).split(QLatin1Char(' '));
        if (variant == Variant::Filter)
            for (const QString &excluded : { "02", "08", "26" })
                QVERIFY2(!reds.contains(excluded), qPrintable(group));
        if (variant == Variant::Bet) {
            const auto hits = std::count_if(reds.begin(), reds.end(), [](const QString &red) {
                return QStringList { "05", "12", "20", "30" }.contains(red);
            });
            // The item 1-2个 allows one or two of the four chosen numbers among the six reds; none
            // and three are both wrong.
            QVERIFY2(hits >= 1 && hits <= 2, qPrintable(group));
        }
    }
}

void TestForecastWindows::historyKeysFromTheDrawList()
{
    DrawList list;
    list.append(DrawList::keyFor("2024001"), "2024001", "03 09 15 21 27 33 07");
    ForecastNormal first(list, nullptr);
    // The key of six keeps the reds alone; the seventh number of the draw, 07, is left out.
    QCOMPARE(Shared::drawHistoryKeys.历史6球号码(), QStringList { "03 09 15 21 27 33" });
    // Each opening rebuilds them from the list as it is then.
    list.append(DrawList::keyFor("2024002"), "2024002", "01 02 03 04 05 06 16 00");
    ForecastBet second(list, nullptr);
    // The key of seven includes the blue ball, but the eighth number, 00, is not part of it. The
    // inner parentheses are needed because the macro would take the comma between the strings as
    // the start of another argument.
    QCOMPARE(Shared::drawHistoryKeys.历史7球号码(), (QStringList { "03 09 15 21 27 33 07", "01 02 03 04 05 06 16" }));
}

void TestForecastWindows::clearBox()
{
    DrawList list;
    ForecastNormal window(list, nullptr);
    window.show();
    // Two groups, so that clearing a single line would not be enough.
    window.RichTextBox1->setText(groupA + crlf + groupB + crlf);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    QVERIFY(window.RichTextBox1->text().isEmpty());
}

void TestForecastWindows::singleRunMovesTheCaret_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("anchor"); // the other end of a selection; caret when none
    QTest::newRow("caret at the start") << 0 << 0;
    QTest::newRow("caret inside a line") << 4 << 4;
    // From 0 to 17 is the whole first group without its line break.
    QTest::newRow("selection is left whole") << 0 << 17;
}

void TestForecastWindows::singleRunMovesTheCaret()
{
    QFETCH(int, caret);
    QFETCH(int, anchor);
    DrawList list;
    Opened o = openScripted(Variant::Normal, list);
    o.script->groups = { groupB };
    o.window->show();
    RichTextBox *box = o.window->RichTextBox1;
    box->setText(groupA + crlf);
    QTextCursor cursor = box->textCursor();
    // The anchor goes first, then KeepAnchor stretches the selection to the caret. With equal
    // positions nothing is selected.
    cursor.setPosition(anchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);

    QTest::mouseClick(o.window->Command1, Qt::LeftButton);

    // The new group goes to the end wherever the caret was. Inserted at the caret it would split
    // groupA, and typed over the selection it would replace it.
    QCOMPARE(box->text(), groupA + crlf + groupB + crlf);
    QVERIFY(box->textCursor().atEnd());
    QVERIFY(!box->textCursor().hasSelection());
}

void TestForecastWindows::escapeKeepsTheWindow_data()
{
    addVariants();
    QTest::addColumn<QString>("focus"); // the control that has the focus when Escape comes
    // These names choose the target in the test below, where a name that is neither of the first
    // two falls through to the run button.
    for (const char *focus : { "result box", "count", "run button" }) {
        QTest::newRow(qPrintable(QStringLiteral("normal, ") + focus)) << Variant::Normal << focus;
        QTest::newRow(qPrintable(QStringLiteral("filter, ") + focus)) << Variant::Filter << focus;
        QTest::newRow(qPrintable(QStringLiteral("bet, ") + focus)) << Variant::Bet << focus;
    }
}

void TestForecastWindows::escapeKeepsTheWindow()
{
    QFETCH(Variant, variant);
    QFETCH(QString, focus);
    DrawList list;
    auto window = openReal(variant, list);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->RichTextBox1->setText(groupA + crlf);
    window->Text2->setText(QStringLiteral("25"));
    // The casts give the three branches of the conditional one common type; the pointers to
    // different widget classes have none by themselves.
    QWidget *target = focus == QStringLiteral("result box") ? static_cast<QWidget *>(window->RichTextBox1)
        : focus == QStringLiteral("count")                  ? static_cast<QWidget *>(window->Text2)
                                                            : static_cast<QWidget *>(window->Command1);
    target->setFocus();

    QTest::keyClick(target, Qt::Key_Escape);

    // Neither the count box nor the button is expected to consume Escape, so it climbs to the
    // window, which must not close on it as a plain QDialog would.
    QVERIFY(window->isVisible());
    QCOMPARE(window->RichTextBox1->text(), groupA + crlf);
    // Nothing was written: the settings are written when the window closes.
    QCOMPARE(readStoredSetting(window->sectionName(), "组数", "none"), QStringLiteral("none"));
    // The close box still closes it.
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(readStoredSetting(window->sectionName(), "组数", "none"), QStringLiteral("25"));
}

void TestForecastWindows::escapeDuringRunDoesNotStopIt()
{
    DrawList list;
    Opened o = openScripted(Variant::Normal, list);
    o.window->show();
    o.window->Text2->setText(QStringLiteral("2500"));
    o.script->groups = { groupA };
    o.script->onCall = [&](int call) {
        // The key arrives at the first yield, after 1000 groups, which is the moment at which
        // close() does stop a run.
        if (call == 1)
            QTimer::singleShot(0, o.window.get(), [&] { QTest::keyClick(o.window->RichTextBox1, Qt::Key_Escape); });
    };

    QTest::mouseClick(o.window->Command1, Qt::LeftButton);

    QCOMPARE(o.script->calls, 2500);
    QVERIFY(o.window->isVisible());
    // The whole batch is in the box, so the key neither shortened the run nor kept its result from
    // being written.
    QCOMPARE(o.window->RichTextBox1->text(), QString(groupA + crlf).repeated(2500));
}

void TestForecastWindows::tabLeavesTheResultBox_data()
{
    addVariants();
    QTest::newRow("normal") << Variant::Normal;
    QTest::newRow("filter") << Variant::Filter;
    QTest::newRow("bet") << Variant::Bet;
}

void TestForecastWindows::tabLeavesTheResultBox()
{
    QFETCH(Variant, variant);
    DrawList list;
    auto window = openReal(variant, list);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->RichTextBox1->setText(groupA);
    window->RichTextBox1->setFocus();
    // Confirms that the box really had the focus, otherwise the check after Tab would hold without
    // the key doing anything.
    QVERIFY(window->RichTextBox1->hasFocus());

    QTest::keyClick(window->RichTextBox1, Qt::Key_Tab);

    QVERIFY(!window->RichTextBox1->hasFocus());
    QCOMPARE(window->RichTextBox1->text(), groupA);
    // Copying the box gives the groups, without a typed tab.
    QTest::mouseClick(window->Command3, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), groupA);
}

void TestForecastWindows::removeDuplicates_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("after");
    // Held as an int, so that MessageKind needs no metatype declaration for the table.
    QTest::addColumn<int>("kind"); // MessageKind
    QTest::addColumn<QString>("message");
    const QString c = QStringLiteral("03 07 11 19 25 30");
    // The first appearance of each group stays in its place, so the five lines A B A c B become A
    // B c. The result has no line break after its last group, unlike the input.
    QTest::newRow("five groups, two repeated")
        << groupA + crlf + groupB + crlf + groupA + crlf + c + crlf + groupB + crlf << groupA + crlf + groupB + crlf + c
        << int(MessageKind::Information) << "过滤重复前：5 行记录；过滤重复后：3 行记录。";
    // One group has 17 characters and the other 21 with its seventh number. Such a mixture is
    // refused as a whole, and the box stays as it was.
    QTest::newRow("mixed lengths are refused")
        << groupA + crlf + groupB + "  07" + crlf << groupA + crlf + groupB + "  07" + crlf
        << int(MessageKind::Critical) << "号码格式不对！请重新预测或者修正！";
}

void TestForecastWindows::removeDuplicates()
{
    QFETCH(QString, box);
    QFETCH(QString, after);
    QFETCH(int, kind);
    QFETCH(QString, message);
    DrawList list;
    ForecastFilter window(list, nullptr);
    window.show();
    window.RichTextBox1->setText(box);
    MessageRecorder messages;

    QTest::mouseClick(window.Command5, Qt::LeftButton);

    QCOMPARE(window.RichTextBox1->text(), after);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(int(messages.shown.first().first), kind);
    QCOMPARE(messages.lastText(), message);
    QVERIFY(window.Command5->isEnabled());
    // Neither work file may be left in the home folder, whether the run succeeded or refused the
    // text.
    QVERIFY(!QFile::exists(homeFile("Schema.ini")));
    QVERIFY(!QFile::exists(homeFile("s123456.txt")));
}

void TestForecastWindows::copyAll_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("clipboard");
    // Has to be the same text that the test puts on the clipboard; finding it again shows that
    // nothing was copied.
    const QString before = QStringLiteral("held before");
    QTest::newRow("empty box leaves the clipboard") << "" << before;
    // Blanks alone count as an empty box, but a line break does not. The trimming serves this
    // decision alone: the last row is copied with its leading blank.
    QTest::newRow("blanks only leave the clipboard") << "   " << before;
    QTest::newRow("line breaks are copied") << "\r\n"
                                            << "\r\n";
    QTest::newRow("whole text, untrimmed")
        << " " + groupA + "  07" + crlf + groupB + crlf << " " + groupA + "  07" + crlf + groupB + crlf;
}

void TestForecastWindows::copyAll()
{
    QFETCH(QString, box);
    QFETCH(QString, clipboard);
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    DrawList list;
    ForecastBet window(list, nullptr);
    window.show();
    window.RichTextBox1->setText(box);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // Copying takes the text without emptying or altering the box.
    QCOMPARE(window.RichTextBox1->text(), box);
}

void TestForecastWindows::recentAbsentReds_data()
{
    QTest::addColumn<QStringList>("draws"); // issue and numbers, oldest first
    QTest::addColumn<QString>("line");
    // Draws 2024002 to 2024006 use up the reds 01 to 30, which leaves 31 32 33. These three appear
    // in 2024001 only, so counting a sixth draw would leave nothing.
    QTest::newRow("five draws") << QStringList { "2024001 31 32 33 01 02 03 04", // older than the five newest
        "2024002 01 02 03 04 05 06 07", "2024003 07 08 09 10 11 12 01", "2024004 13 14 15 16 17 18 02",
        "2024005 19 20 21 22 23 24 03 00", "2024006 25 26 27 28 29 30 04" }
                                << "31 32 33";
    // The two draws cover 01 to 12. Their seventh numbers, 33 and 32, are still listed as absent,
    // so the blue ball does not count as a red.
    QTest::newRow("fewer draws use the ones there are") << QStringList { "2024001 01 02 03 04 05 06 33",
        "2024002 07 08 09 10 11 12 32" } << "13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33";
    // All 33 numbers do not fit: the box keeps its first 70 characters.
    QTest::newRow("empty list") << QStringList {}
                                << QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 "
                                                  "23 24 25 26 27 28 29 30 31 32 33")
                                       .left(70);
}

void TestForecastWindows::recentAbsentReds()
{
    QFETCH(QStringList, draws);
    QFETCH(QString, line);
    DrawList list;
    for (const QString &draw : draws) {
        // The first word is the issue; the rest from the second word on is passed to the list as
        // the numbers.
        const QString issue = draw.section(QLatin1Char(' '), 0, 0);
        list.append(DrawList::keyFor(issue), issue, draw.section(QLatin1Char(' '), 1));
    }
    list.headerClick(1); // the shared flag left at descending
    ForecastBet bet(list, nullptr);
    bet.Text3->setText(QStringLiteral("05 06"));

    // Called directly, because its button is hidden in this window and cannot be clicked.
    bet.Command6_Click();

    // The "05 06" set before is replaced, not added to.
    QCOMPARE(bet.Text3->text(), line);
    // The last draw given is the newest and has to be at the top afterwards. An empty list has no
    // first row to ask for.
    if (!draws.isEmpty())
        QCOMPARE(list.issue(0), draws.last().section(QLatin1Char(' '), 0, 0));
}

void TestForecastWindows::launchersOpenTheWindows()
{
    MainForm form;
    QStringList captions;
    // Each launcher shows its window modally; the test closes it as soon as it is up.
    const auto closeIt = [&](ForecastWindow *dialog) {
        captions.append(dialog->windowTitle());
        dialog->close();
    };
    // Armed before the launcher is called, since the launcher does not return until its window has
    // closed. The same variable is used again for each of the three.
    auto opened = onNextWindow<ForecastWindow>(closeIt);
    form.menu一般性预测_Click();
    opened = onNextWindow<ForecastWindow>(closeIt);
    form.menu过滤式预测_Click();
    opened = onNextWindow<ForecastWindow>(closeIt);
    form.menu投注式预测_Click();
    // The captions are collected in order of opening, so a launcher that opens the wrong window,
    // or none, changes the list.
    QCOMPARE(captions, (QStringList { "一般性预测", "过滤式预测", "投注式预测" }));
}

QTEST_MAIN(TestForecastWindows)
#include "tst_forecastwindows.moc"
