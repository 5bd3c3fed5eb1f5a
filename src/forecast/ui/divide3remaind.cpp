/*
 * Builds a dialog with an input box of groups on the left and a result box on the right, and runs
 * the filter between them. The constructor lays out the widgets, connects the buttons and calls
 * Form_Load last, which sorts the draw list and stores the newest draw's remainders and the three
 * number classes. Command4_Click and 号码是否合格 both pass those stored values to free functions, so
 * they depend on Form_Load having run. Text1 and Text2 only display: editing them does not change
 * the filter.
 */
#include "forecast/ui/divide3remaind.h"

#include "common/drawlist.h"
#include "forecast/groupfilter.h"
#include "forecast/ui/groupfilterbox.h"
#include "platform/gui/richtextbox.h"
#include "platform/gui/windowhelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The draw list is kept by reference, so it must outlive the dialog; CommonDialog1 takes the
// dialog as parent for its file questions.
divide3remaind::divide3remaind(DrawList &list, QWidget *parent)
    : QDialog(parent)
    , CommonDialog1(this)
    , m_list(list)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("除3余数过滤"));
    keepOpenOnEscape(*this); // only the close box closes it: Escape would lose the boxes
    resize(760, 600);

    // Rows 0 to 2 span all three columns. Below them column 0 holds the input, column 1 the run
    // button and column 2 the result, each box with its title in row 3 and its tools in row 5.
    auto *grid = new QGridLayout(this);

    auto *newest = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("上期开奖红色球："), this);
    Text1 = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("对应的除3余数："), this);
    Text2 = new QLineEdit(this);
    newest->addWidget(Label1);
    newest->addWidget(Text1);
    newest->addSpacing(16);
    newest->addWidget(Label2);
    newest->addWidget(Text2);
    grid->addLayout(newest, 0, 0, 1, 3);

    Label5 = new QLabel(QStringLiteral("除3余数过滤：针对上一次开奖的6个红色球，每一个位置的球除3的余数，"
                                       "不会出现在下一期的对应位置的除3余数里面。"),
        this);
    Label5->setWordWrap(true);
    grid->addWidget(Label5, 1, 0, 1, 3);
    Label3 = new QLabel(QStringLiteral("（使用本功能前，请先更新到最新数据！）"), this);
    Label3->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    grid->addWidget(Label3, 2, 0, 1, 3);

    Label6 = new QLabel(QStringLiteral("现有号码组："), this);
    RichTextBox1 = new RichTextBox(this);
    auto *inputTools = new QHBoxLayout;
    Command1 = addToolButton(inputTools, QStringLiteral("清空"), this);
    Command2 = addToolButton(inputTools, QStringLiteral("全选"), this);
    Command3 = addToolButton(inputTools, QStringLiteral("导入"), this);
    grid->addWidget(Label6, 3, 0);
    grid->addWidget(RichTextBox1, 4, 0);
    grid->addLayout(inputTools, 5, 0);

    // The stretches above and below keep the button centred beside the two boxes.
    auto *run = new QVBoxLayout;
    run->addStretch();
    Command4 = new QPushButton(QStringLiteral("开始过滤"), this);
    Command4->setAutoDefault(false);
    run->addWidget(Command4);
    run->addStretch();
    grid->addLayout(run, 4, 1);

    Label4 = new QLabel(QStringLiteral("过滤后的号码组："), this);
    RichTextBox3 = new RichTextBox(this);
    auto *resultTools = new QHBoxLayout;
    Command8 = addToolButton(resultTools, QStringLiteral("清空"), this);
    Command9 = addToolButton(resultTools, QStringLiteral("全选"), this);
    Command11 = addToolButton(resultTools, QStringLiteral("另存为"), this);
    grid->addWidget(Label4, 3, 2);
    grid->addWidget(RichTextBox3, 4, 2);
    grid->addLayout(resultTools, 5, 2);

    connect(Command1, &QPushButton::clicked, this, &divide3remaind::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &divide3remaind::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &divide3remaind::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &divide3remaind::Command4_Click);
    connect(Command8, &QPushButton::clicked, this, &divide3remaind::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &divide3remaind::Command9_Click);
    connect(Command11, &QPushButton::clicked, this, &divide3remaind::Command11_Click);

    // Has to stay last: it writes to Text1 and Text2, which must exist by then.
    Form_Load();
}

void divide3remaind::Form_Load()
{
    DrawList &list = m_list;
    // Reorders the caller's own list, not a copy; afterwards index 0 is the newest draw.
    list.sortNewestFirst();

    // An empty list gives an empty line here, so numberText is not asked for a draw that does not
    // exist.
    const RemainderPattern pattern = 上期余数Of(list.count() > 0 ? list.numberText(0) : QString());
    Text1->setText(pattern.reds);
    Text2->setText(pattern.remainders);
    上期余数 = pattern.上期余数;

    const std::array<QString, 3> classes = 余数号码();
    余0号码 = classes[0];
    余1号码 = classes[1];
    余2号码 = classes[2];
}

bool divide3remaind::号码是否合格(const QString &line) const
{
    // The leading :: selects the free function. Without it the name finds this one-argument member
    // and the call does not compile.
    return ::号码是否合格(line, 上期余数, { 余0号码, 余1号码, 余2号码 });
}

void divide3remaind::Command4_Click()
{
    Command4->setEnabled(false);
    // The result replaces the whole text of RichTextBox3, while the groups in RichTextBox1 stay
    // for another run.
    RichTextBox3->setText(除3余数过滤(RichTextBox1->text(), 上期余数, { 余0号码, 余1号码, 余2号码 }));
    Command4->setEnabled(true);
}

void divide3remaind::Command1_Click()
{
    clearBox(RichTextBox1);
}
void divide3remaind::Command2_Click()
{
    selectAllInBox(RichTextBox1);
}
void divide3remaind::Command3_Click()
{
    importIntoBox(CommonDialog1, RichTextBox1);
}
void divide3remaind::Command8_Click()
{
    clearBox(RichTextBox3);
}
void divide3remaind::Command9_Click()
{
    selectAllInBox(RichTextBox3);
}
void divide3remaind::Command11_Click()
{
    // Shares CommonDialog1 with the import, so saving starts in the folder the import ended in.
    saveBoxAs(CommonDialog1, RichTextBox3);
}
