/*
 * Builds the window the three variants share and generates groups on the interface thread.
 * Command1_Click validates the input, then asks m_generator for one group at a time, while the
 * generator reads the window back through GeneratorInputs. Events are processed during a run, so
 * clicks and even a close can arrive in the middle: m_running blocks a second run and m_closed
 * ends the current one. A derived constructor must call Form_Load once this base is built; closing
 * goes through done, which stores the settings once.
 */
#include "forecast/ui/forecastwindow.h"

#include "common/drawhistorykeys.h"
#include "common/processvalues.h"
#include "common/settings.h"
#include "common/textutil.h"
#include "forecast/betcondition.h"
#include "forecast/forecastwindowlogic.h"
#include "forecast/generator.h"
#include "forecast/ui/dedupbox.h"
#include "platform/appidentity.h"
#include "platform/gui/fonts.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/richtextbox.h"
#include "platform/gui/windowhelpers.h"
#include "platform/wordexport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {
constexpr int windowWidth = 660;
constexpr int margin = 8;
constexpr int columnX = 486; // the right-hand column
// 660 - 486 - 8 = 166 pixels, leaving a margin at the right edge equal to the one at the left.
constexpr int columnWidth = windowWidth - columnX - margin;
// 486 - 2 * 8 = 470 pixels: one margin to the left of the box and one between it and the column.
constexpr int boxWidth = columnX - 2 * margin;
constexpr int boxHeight = 380;
constexpr int buttonHeight = 30;

// Label1 reads "每次预测", eleven blanks, "组号码"; Text2 lies over the blanks.
const QString countLead = QStringLiteral("每次预测");
const QString countGap = QString(11, QLatin1Char(' '));
const QString countTail = QStringLiteral("组号码");

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(namedFont(QStringLiteral("宋体"), 9, true));
    return label;
}

QString caption(ForecastWindow::Variant variant)
{
    // No default case, so a compiler can warn when a new Variant has no caption; the empty return
    // below serves only a value outside the enum.
    switch (variant) {
    case ForecastWindow::Variant::Normal:
        return QStringLiteral("一般性预测");
    case ForecastWindow::Variant::Filter:
        return QStringLiteral("过滤式预测");
    case ForecastWindow::Variant::Bet:
        return QStringLiteral("投注式预测");
    }
    return {};
}

QString description(ForecastWindow::Variant variant)
{
    switch (variant) {
    case ForecastWindow::Variant::Normal:
        return QStringLiteral("一般性预测：针对设置好了取值范围的6个球，进行预测。");
    case ForecastWindow::Variant::Filter:
        return QStringLiteral("过滤式预测：针对设置好了取值范围的6个球，再过滤掉不需要出现的号码，进行预测。");
    case ForecastWindow::Variant::Bet:
        return QStringLiteral("投注式预测：针对设置好了取值范围的6个球，同时要满足指定个数的投注号码，进行预测。");
    }
    return {};
}
} // namespace

// What the generator reads of the window while a run lasts: the line of red numbers at
// every red or candidate, and the bet bounds that the run's check set.
class ForecastWindow::GeneratorInputs : public ForecastInputs
{
public:
    // Only stores the pointer, as the window is still under construction at this point. Its
    // widgets and virtual methods may be used only after the variant's constructor has built it.
    explicit GeneratorInputs(ForecastWindow *window)
        : m_window(window)
    {
    }
    // Text3 is null in the Normal window, which gives an empty line. The widget is read at each
    // call, so an edit made during a run affects the groups still to come.
    QString redNumbersLine() const override { return m_window->Text3 ? m_window->Text3->text() : QString(); }
    BetBounds betBounds() const override { return m_window->投注个数界限(); }

private:
    ForecastWindow *m_window;
};

namespace {
ForecastVariant generatorVariant(ForecastWindow::Variant variant)
{
    // The generator has an enum of its own, so a new window variant needs a case here too.
    switch (variant) {
    case ForecastWindow::Variant::Normal:
        return ForecastVariant::Normal;
    case ForecastWindow::Variant::Filter:
        return ForecastVariant::Filter;
    case ForecastWindow::Variant::Bet:
        return ForecastVariant::Bet;
    }
    return ForecastVariant::Normal;
}
// "组数", in the window's own section.
Setting countSetting(ForecastWindow::Variant variant)
{
    // Normal breaks out to the return at the end, which also serves a value outside the enum.
    switch (variant) {
    case ForecastWindow::Variant::Normal:
        break;
    case ForecastWindow::Variant::Filter:
        return Setting::ForecastFilter组数;
    case ForecastWindow::Variant::Bet:
        return Setting::ForecastBet组数;
    }
    return Setting::ForecastNormal组数;
}
} // namespace

// m_inputs is declared before m_generator and must stay so: the generator receives its raw
// pointer, and members are destroyed in reverse order, the generator first.
ForecastWindow::ForecastWindow(Variant variant, DrawList &list, QWidget *parent)
    : QDialog(parent)
    , m_variant(variant)
    , m_list(list)
    , m_inputs(std::make_unique<GeneratorInputs>(this))
    , m_generator(std::make_unique<ForecastGenerator>(
          generatorVariant(variant), Shared::ballRangeTable, Shared::drawHistoryKeys, m_inputs.get()))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(caption(variant));
    // Only the close box closes it, so a stray key never throws away the result box or stops a run.
    keepOpenOnEscape(*this);
    // Form_Load is left to the derived constructors. Called here, its virtual 读取设置 would reach the
    // empty base version and the variant's settings would not be loaded.
    buildDesign();
}

// Defined here because the header only declares ForecastGenerator and GeneratorInputs, and the
// unique_ptr members need the complete types to delete them.
ForecastWindow::~ForecastWindow() = default;

QString ForecastWindow::sectionName() const
{
    switch (m_variant) {
    case Variant::Normal:
        return QStringLiteral("ForecastNormal");
    case Variant::Filter:
        return QStringLiteral("ForecastFilter");
    case Variant::Bet:
        return QStringLiteral("ForecastBet");
    }
    return {};
}

// Places everything by fixed coordinates. y is the top of the next free row, so the rows a variant
// adds push down whatever follows them.
void ForecastWindow::buildDesign()
{
    int y = margin;
    Label5 = new QLabel(description(m_variant), this);
    Label5->setStyleSheet(QStringLiteral("color: #008000;"));
    Label5->setGeometry(margin, y, windowWidth - 2 * margin, 20);
    y += 26;

    if (m_variant != Variant::Normal) {
        Label6 = boldLabel(m_variant == Variant::Filter ? QStringLiteral("红色球不允许出现的号码：")
                                                        : QStringLiteral("投注红色球的号码："),
            this);
        // The label must have its real text width first, because Label7 starts 6 pixels after its
        // right edge.
        Label6->adjustSize();
        Label6->setGeometry(margin, y, Label6->width(), 20);
        Label7 = new QLabel(QStringLiteral("[多个号码用空格隔开.格式类似于：02 08 26]"), this);
        Label7->setStyleSheet(QStringLiteral("color: #808080;"));
        Label7->setGeometry(Label6->geometry().right() + 6, y, 320, 20);
        y += 22;
        Text3 = new QLineEdit(this);
        // The limit cuts text set by code as well as typed text, so a longer stored line is
        // shortened on loading.
        Text3->setMaxLength(text3MaxLength);
        Text3->setGeometry(margin, y, windowWidth - 2 * margin, 24);
        y += 32;
    }

    int checkX = margin;
    if (m_variant == Variant::Bet) {
        // Defined hidden; nothing shows it.
        Command6 = new QPushButton(QStringLiteral("最近5期未出现号码"), this);
        Command6->setGeometry(columnX, y, columnWidth, 26);
        Command6->setVisible(false);

        Label2 = boldLabel(QStringLiteral("要求出现投注号码的个数："), this);
        Label2->setGeometry(margin, y, 220, 20);
        y += 22;
        Combo1 = new QComboBox(this);
        Combo1->addItems(投注个数选项());
        Combo1->setGeometry(margin, y, 110, 24);
        // 8 + 110 + 24 = 142: in the Bet window the check boxes move to the right of Combo1 and
        // share its row; elsewhere they start at the margin.
        checkX = margin + 110 + 24;
    }
    Check1 = new QCheckBox(QStringLiteral("预测蓝色球"), this);
    Check1->setGeometry(checkX, y + 2, 110, 20);
    Check2 = new QCheckBox(QStringLiteral("不出现历史开过奖的号码组"), this);
    Check2->setGeometry(checkX + 120, y + 2, 230, 20);
    y += 34;

    Label3 = boldLabel(QStringLiteral("预测结果[请选择使用]："), this);
    Label3->setGeometry(margin, y, boxWidth, 20);
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setFont(namedFont(QStringLiteral("宋体"), 15.75));
    RichTextBox1->setGeometry(margin, y + 22, boxWidth, boxHeight);

    // The right-hand column, level with the result box's title.
    int cy = y;
    Label1 = new QLabel(countLead + countGap + countTail, this);
    Label1->setGeometry(columnX, cy, columnWidth, 24);
    // 宋体 gives a blank half the width of a Chinese character, so the gap holds a
    // five-digit count; the fallback is the installed CJK font's fixed-width face.
    QFont countFont = Label1->font();
    countFont.setFamilies({ QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei Mono"),
        QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("WenQuanYi Micro Hei") });
    Label1->setFont(countFont);
    const QFontMetrics metrics(countFont);
    Text2 = new QLineEdit(QStringLiteral("1"), this);
    Text2->setAlignment(Qt::AlignCenter);
    // Starts 2 pixels into the gap and is 4 narrower than it, leaving 2 free on each side.
    // Measuring the text keeps the box over the blanks in whichever font is found.
    Text2->setGeometry(
        columnX + metrics.horizontalAdvance(countLead) + 2, cy, metrics.horizontalAdvance(countGap) - 4, 24);
    cy += 34;
    Label4 = new QLabel(QStringLiteral("预测中，请稍候..."), this);
    Label4->setStyleSheet(QStringLiteral("color: #FF0000;"));
    Label4->setGeometry(columnX, cy, columnWidth, 20);
    cy += 30;

    Command2 = new QPushButton(QStringLiteral("清空预测结果"), this);
    Command2->setGeometry(columnX, cy, columnWidth, buttonHeight);
    cy += buttonHeight + 10;
    Command1 = new QPushButton(QStringLiteral("下期预测"), this);
    Command1->setGeometry(columnX, cy, columnWidth, 48);
    cy += 48 + 10;
    Command5 = new QPushButton(QStringLiteral("滤掉重复"), this);
    Command5->setGeometry(columnX, cy, columnWidth, buttonHeight);
    cy += buttonHeight + 10;
    Command4 = new QPushButton(QStringLiteral("导出到WORD"), this);
    Command4->setGeometry(columnX, cy, columnWidth, buttonHeight);
    cy += buttonHeight + 10;
    Command3 = new QPushButton(QStringLiteral("复制全部"), this);
    Command3->setGeometry(columnX, cy, columnWidth, buttonHeight);

    // The height follows the rows added above. Normal ends with y at 68, so 68 + 22 + 380 + 8 =
    // 478; Filter has y at 122 and gets 532, Bet has 144 and gets 554.
    setFixedSize(windowWidth, y + 22 + boxHeight + margin);

    // No button is the dialog's default: Enter in a text box must not start a run.
    for (QPushButton *button : { Command1, Command2, Command3, Command4, Command5, Command6 }) {
        // Command6 is null outside the Bet window.
        if (button)
            button->setAutoDefault(false);
    }
    // Command6 is not connected here; its slot belongs to the Bet window, whose constructor
    // connects it.
    connect(Command1, &QPushButton::clicked, this, &ForecastWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ForecastWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ForecastWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &ForecastWindow::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ForecastWindow::Command5_Click);
}

void ForecastWindow::Form_Load()
{
    Label4->setVisible(false);
    Text2->setText(Settings::read(countSetting(m_variant)));
    读取设置();
    // The generator was constructed with this same key table, which is loaded here before a run
    // can start.
    加载历史号码(Shared::drawHistoryKeys, m_list);
}

void ForecastWindow::Form_Unload()
{
    // The count is stored as typed, without the check a run makes, so the same text is back at the
    // next opening.
    Settings::write(countSetting(m_variant), Text2->text());
    写入设置();
}

// Closing, accepting and rejecting a QDialog all lead here. Saving cannot wait for the destructor
// of this class, where the virtual 写入设置 would no longer reach the variant and its widgets.
void ForecastWindow::done(int result)
{
    // A run in progress sees this at its next yield and stops there.
    if (!m_closed) {
        // Set before saving, so a further call to done skips Form_Unload.
        m_closed = true;
        Form_Unload();
    }
    QDialog::done(result);
}

bool ForecastWindow::yieldToInterface()
{
    QCoreApplication::processEvents();
    // Read after the events, since a close may have been among them.
    return !m_closed;
}

void ForecastWindow::Command1_Click()
{
    // Command1 is disabled during a run, but the slot is public and can be called directly, so the
    // state is tested too.
    if (m_running || m_closed)
        return;
    // In the Bet window this also stores the bounds the generator reads later, so it must come
    // before any call to 预测号码.
    if (!检查预测条件())
        return;

    const GroupCount count = 检查预测组数(Text2->text());
    if (count.status != GroupCountStatus::Ok) {
        msgCritical(this,
            count.status == GroupCountStatus::NotNumber ? QStringLiteral("每次预测的号码数，必须是数字！")
                                                        : QStringLiteral("每次预测的号码数，必须是1-10000的数字！"));
        Text2->setFocus();
        return;
    }

    // No return may be added from here to the end: the three closing lines must run to restore the
    // button, the label and the flag.
    m_running = true;
    Command1->setEnabled(false);
    // A copy of the count, so editing Text2 while events are processed does not change the length
    // of this run.
    预测组数 = count.count;
    m_generator->预测蓝色球标志 = Check1->isChecked() ? 1 : 0;
    m_generator->排除历史号码标志 = Check2->isChecked() ? 1 : 0;
    Label4->setVisible(true);
    // Paints the label at once; otherwise it would wait for the event loop, which the run holds
    // up.
    Label4->repaint();
    bool open = yieldToInterface();

    // A run of several groups replaces the text of the box, while a run of one adds its group
    // below what is there.
    if (open && 预测组数 != 1) {
        // Collected in memory and written once: appending group by group would be slow.
        QString text;
        // Only a capacity hint: 1000 groups reserve 23000 characters at once, and a longer text
        // would still grow. The cast makes the product a qsizetype.
        text.reserve(qsizetype(预测组数) * 23);
        for (qint32 i = 1; i <= 预测组数 && open; ++i) {
            const QString group = 预测号码();
            // An empty answer adds no line, so the box can end up with fewer groups than were
            // asked for.
            if (!group.isEmpty()) {
                text += group;
                text += QStringLiteral("\r\n");
            }
            // The generator yields when it gives up, so a close can come at any group.
            open = !m_closed;
            // A run of 2500 groups yields at 1000 and 2000. Yielding at every group would cost
            // time, and never yielding would freeze the window.
            if (open && i % 1000 == 0)
                open = yieldToInterface();
        }
        // A run cut short by closing drops what it collected and leaves the box as it was.
        if (open)
            RichTextBox1->setText(text);
    } else if (open) {
        const QString group = 预测号码();
        // The window may have closed while the generator was yielding; then neither a message nor
        // a group is wanted.
        if (!m_closed) {
            if (group.isEmpty())
                msgCritical(this, QStringLiteral("无法预测，设置的条件不合理，请重新设置！"));
            else
                appendAtCaret(group + QStringLiteral("\r\n"));
        }
    }

    Label4->setVisible(false);
    Command1->setEnabled(true);
    m_running = false;
}

void ForecastWindow::appendAtCaret(const QString &text)
{
    // The caret goes to the end and the text is typed in there, so the newest group is in view
    // and a caret the user left elsewhere never splits a line.
    QTextCursor caret = RichTextBox1->textCursor();
    // Moving without KeepAnchor also drops any selection, which the insertion would otherwise
    // overwrite.
    caret.movePosition(QTextCursor::End);
    RichTextBox1->setTextCursor(caret);
    RichTextBox1->insertPlainText(RichTextBox::toEditorText(text));
}

BetBounds ForecastWindow::投注个数界限() const
{
    // Default bounds for the variants without a bet rule; the Bet window overrides this.
    return {};
}

QString ForecastWindow::预测号码()
{
    // Each group of a run comes through this virtual call, so a derived class can supply groups of
    // its own.
    return m_generator->预测号码();
}

void ForecastWindow::Command2_Click()
{
    RichTextBox1->setText(QString());
}

void ForecastWindow::Command3_Click()
{
    const QString text = RichTextBox1->text();
    // Trimming serves only the test: a blank box leaves the clipboard alone, and any other text is
    // copied with its blanks and line ends.
    if (trimBlanks(text).isEmpty())
        return;
    copyToClipboard(text);
}

void ForecastWindow::Command4_Click()
{
    Command4->setEnabled(false);
    // The file name is fixed, so each export targets the same document in the program folder.
    const WordExportResult result = exportToWord(
        RichTextBox1->text() + QStringLiteral("\r\n"), QStringLiteral("Arial"), App::programFile(exportFileName()));
    Command4->setEnabled(true);
    // The one failure a user can mend; the others are skipped quietly.
    if (result == WordExportResult::NoWordProcessor)
        msgCritical(this, QStringLiteral("没有找到字处理程序，无法导出到WORD。\r\n请安装 LibreOffice Writer 后再试。"));
}

void ForecastWindow::Command5_Click()
{
    Command5->setEnabled(false);
    // Works on the box in place, and the button comes back once the call has finished with it.
    滤掉重复号码组(*RichTextBox1);
    Command5->setEnabled(true);
}
