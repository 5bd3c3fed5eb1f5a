/*
 * Lets the user pick a ball, shows the range held for it in Shared::ballRangeTable, and opens its
 * frequency chart. This dialog changes no range itself: the chart's picker writes to the shared
 * table, and the labels are read again when the chart returns. The draw list is held by reference
 * and must outlive the dialog.
 */
#include "statistics/ui/optionform.h"

#include "common/ballrange.h"
#include "common/processvalues.h"
#include "common/textutil.h"
#include "statistics/ui/formchart.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

OptionForm::OptionForm(DrawList &list, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("设置"));
    setFixedSize(300, 150);

    // The ball is chosen inside the sentence: Combo1 covers its blank gap.
    const QString lead = QStringLiteral("设置球：");
    const QString gap(14, QLatin1Char(' '));
    Label2 = new QLabel(lead + gap + QStringLiteral("的取值范围"), this);
    const QFontMetrics metrics(Label2->font());
    Label2->setGeometry(24, 20, metrics.horizontalAdvance(Label2->text()) + 4, 24);
    Combo1 = new QComboBox(this);
    Combo1->addItems({ "1", "2", "3", "4", "5", "6", "7", "8" });
    // The offsets are measured in the label's own font, so the box lands on the gap whatever the
    // font is; the blanks' number sets its width.
    Combo1->setGeometry(24 + metrics.horizontalAdvance(lead) + 1, 20, metrics.horizontalAdvance(gap) - 2, 24);

    Label1 = new QLabel(this);
    Label1->setGeometry(60, 58, 60, 22);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = new QLabel(QStringLiteral("---"), this);
    Label3->setGeometry(124, 58, 40, 22);
    Label3->setAlignment(Qt::AlignCenter);
    Label4 = new QLabel(this);
    Label4->setGeometry(168, 58, 60, 22);

    Command3 = new QPushButton(QStringLiteral("设置"), this);
    Command3->setGeometry(50, 100, 90, 30);
    Command1 = new QPushButton(QStringLiteral("关闭"), this);
    Command1->setGeometry(160, 100, 90, 30);

    // Runs before the signals are connected, so setting the index here does not also trigger
    // Combo1_Click.
    Form_Load();
    connect(Combo1, &QComboBox::currentIndexChanged, this, &OptionForm::Combo1_Click);
    connect(Command3, &QPushButton::clicked, this, &OptionForm::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &OptionForm::Command1_Click);
}

void OptionForm::Form_Load()
{
    Combo1->setCurrentIndex(0);
    显示最大最小设置(1);
}

void OptionForm::显示最大最小设置(const qint32 &ball)
{
    // Balls 7 and 8 have no row in the range table; the guard also keeps the index below within 0
    // to 5.
    if (ball < 1 || ball > 6)
        return;
    const BallRangeTable &table = Shared::ballRangeTable;
    Label1->setText(QString::number(table.min[ball - 1]));
    Label4->setText(QString::number(table.max[ball - 1]));
}

qint32 OptionForm::chosenBall() const
{
    // A text that does not parse becomes 0, which both the label update and the chart call refuse.
    return toInt32(Combo1->currentText()).value_or(0);
}

void OptionForm::Combo1_Click()
{
    显示最大最小设置(chosenBall());
}

void OptionForm::Command1_Click()
{
    accept();
}

void OptionForm::Command3_Click()
{
    // The chart runs its own event loop inside this call; the button stays disabled meanwhile so
    // that a second chart cannot be started from it.
    Command3->setEnabled(false);
    if (const qint32 ball = chosenBall(); ball >= 1 && ball <= 8)
        频率统计图表(m_list, ball);
    Command3->setEnabled(true);
    显示最大最小设置(chosenBall()); // a range just confirmed in the picker shows at once
}
