/*
 * Asks for a number of draws and lists the reds that none of the newest ones contains. Each click
 * sorts the shared list, collects the number texts of its first rows and hands them to
 * notDrawnReds. The list is held by reference and must outlive the dialog.
 */
#include "statistics/ui/qiuhaonoshow.h"

#include "common/drawlist.h"
#include "common/textutil.h"
#include "platform/gui/windowhelpers.h"
#include "statistics/notdrawn.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

qiuhaonoshow::qiuhaonoshow(DrawList &list, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("统计最近未开奖红色球球号"));
    keepOpenOnEscape(*this); // it has no cancel button: only the close box closes it
    setFixedSize(600, 170);

    // The count is chosen inside the sentence: Combo1 covers its blank gap.
    const QString lead = QStringLiteral("最近");
    const QString gap(11, QLatin1Char(' '));
    Label1 = new QLabel(lead + gap + QStringLiteral("期"), this);
    const QFontMetrics metrics(Label1->font());
    Label1->setGeometry(20, 20, metrics.horizontalAdvance(Label1->text()) + 4, 24);
    Combo1 = new QComboBox(this);
    // Placed by the width of the text before the gap, in the label's font, so the box sits inside
    // the sentence.
    Combo1->setGeometry(20 + metrics.horizontalAdvance(lead) + 1, 20, metrics.horizontalAdvance(gap) - 2, 24);
    Label2 = new QLabel(QStringLiteral("（使用本功能前，请先更新到最新数据！）"), this);
    Label2->setGeometry(20 + metrics.horizontalAdvance(Label1->text()) + 16, 20, 300, 24);
    Command1 = new QPushButton(QStringLiteral("开始统计"), this);
    Command1->setGeometry(480, 18, 100, 28);
    Label3 = new QLabel(QStringLiteral("最近几期未开奖红色球号码，统计结果："), this);
    Label3->setGeometry(20, 66, 560, 22);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(20, 94, 560, 26);

    Form_Load();
    connect(Command1, &QPushButton::clicked, this, &qiuhaonoshow::Command1_Click);
}

void qiuhaonoshow::Form_Load()
{
    for (int n = 1; n <= 20; ++n)
        Combo1->addItem(QString::number(n));
    // Looks the preset up by its text rather than by position: "5" is at index 4.
    Combo1->setCurrentIndex(Combo1->findText(QStringLiteral("5")));
}

void qiuhaonoshow::Command1_Click()
{
    // Has to come before the rows are read: only in this order are rows 0 to n - 1 the newest
    // draws.
    m_list.sortNewestFirst();
    // A list shorter than the count gives what its draws give; an empty one gives every red.
    const int n = std::min(toInt32(Combo1->currentText()).value_or(0), m_list.count());
    QStringList newest;
    // With 5 chosen and 3 draws in the list, n is 3 and rows 0 to 2 are read. An unreadable count
    // becomes 0 and reads none.
    for (int row = 0; row < n; ++row)
        newest << m_list.numberText(row);
    Text1->setText(notDrawnReds(newest));
}
