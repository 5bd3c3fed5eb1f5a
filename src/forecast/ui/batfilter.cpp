/*
 * Builds a dialog of three text columns and deletes the text of each line in the second from the
 * first, showing what is left in the third. The work runs inside the click handler through
 * excludeGroups, which calls back at intervals so that pending events are handled. Closing the
 * dialog sets a flag that the callback reads, and this ends the run without a result. The box
 * buttons hand their box to shared helpers, with one file dialog for loading and saving.
 */
#include "forecast/ui/batfilter.h"

#include "forecast/groupfilter.h"
#include "forecast/ui/groupfilterbox.h"
#include "platform/gui/richtextbox.h"
#include "platform/gui/windowhelpers.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

BatFilter::BatFilter(QWidget *parent)
    : QDialog(parent)
    , CommonDialog1(this)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("号码组过滤"));
    keepOpenOnEscape(*this); // only the close box closes it: Escape would lose the boxes
    resize(960, 600);

    auto *grid = new QGridLayout(this);
    // Fills one grid column: caption in row 0, box in row 1, button row in row 2. Label and box
    // come in by reference, so the call itself sets the members that the click handlers use later.
    const auto column = [this, grid](int at, const QString &caption, QLabel *&label, RichTextBox *&box) {
        label = new QLabel(caption, this);
        box = new RichTextBox(this);
        grid->addWidget(label, 0, at);
        grid->addWidget(box, 1, at);
        auto *row = new QHBoxLayout;
        grid->addLayout(row, 2, at);
        return row;
    };

    QHBoxLayout *row1 = column(0, QStringLiteral("现有号码组："), Label1, RichTextBox1);
    Command1 = addToolButton(row1, QStringLiteral("清空"), this);
    Command2 = addToolButton(row1, QStringLiteral("全选"), this);
    Command3 = addToolButton(row1, QStringLiteral("导入"), this);

    QHBoxLayout *row2 = column(1, QStringLiteral("过滤掉以下号码组："), Label2, RichTextBox2);
    Command4 = addToolButton(row2, QStringLiteral("清空"), this);
    Command5 = addToolButton(row2, QStringLiteral("全选"), this);
    Command6 = addToolButton(row2, QStringLiteral("导入"), this);

    QHBoxLayout *row3 = column(2, QStringLiteral("过滤后的号码组："), Label3, RichTextBox3);
    Command8 = addToolButton(row3, QStringLiteral("清空"), this);
    Command9 = addToolButton(row3, QStringLiteral("全选"), this);
    Command11 = addToolButton(row3, QStringLiteral("另存为"), this);

    auto *runRow = new QHBoxLayout;
    runRow->addStretch();
    Command7 = addToolButton(runRow, QStringLiteral("开始过滤"), this);
    Command7->setMinimumWidth(120);
    runRow->addStretch();
    grid->addLayout(runRow, 3, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &BatFilter::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &BatFilter::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &BatFilter::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &BatFilter::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &BatFilter::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &BatFilter::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &BatFilter::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &BatFilter::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &BatFilter::Command9_Click);
    connect(Command11, &QPushButton::clicked, this, &BatFilter::Command11_Click);
}

void BatFilter::Command7_Click()
{
    // Events run during the filter, so a second click could start a nested run on the same dialog;
    // the disabled button prevents it.
    Command7->setEnabled(false);
    // The run works on the texts of this moment, whatever is typed into the boxes meanwhile.
    const std::optional<QString> result = excludeGroups(RichTextBox1->text(), RichTextBox2->text(), [this] {
        // Reached after every 100 lines, counted separately for the exclusion lines and the final
        // tidying: 250 exclusion lines pause at 100 and 200, and a pass under 100 lines never
        // pauses.
        QCoreApplication::processEvents();
        return !m_closed;
    });
    if (!result)
        return; // the window was closed during the run
    RichTextBox3->setText(*result);
    Command7->setEnabled(true);
}

void BatFilter::done(int result)
{
    // Set before the base class closes the dialog: this can run from within processEvents during a
    // filter, whose callback then returns false once control comes back to it.
    m_closed = true;
    QDialog::done(result);
}

void BatFilter::Command1_Click()
{
    clearBox(RichTextBox1);
}
void BatFilter::Command2_Click()
{
    selectAllInBox(RichTextBox1);
}
void BatFilter::Command3_Click()
{
    importIntoBox(CommonDialog1, RichTextBox1);
}
void BatFilter::Command4_Click()
{
    clearBox(RichTextBox2);
}
void BatFilter::Command5_Click()
{
    selectAllInBox(RichTextBox2);
}
void BatFilter::Command6_Click()
{
    importIntoBox(CommonDialog1, RichTextBox2);
}
void BatFilter::Command8_Click()
{
    clearBox(RichTextBox3);
}
void BatFilter::Command9_Click()
{
    selectAllInBox(RichTextBox3);
}
void BatFilter::Command11_Click()
{
    saveBoxAs(CommonDialog1, RichTextBox3);
}
