/*
 * Counts one column of the draw list and shows the result as a modal bar chart. The entry
 * functions choose a column and caption, fillChartWindow has the data prepared and loads bars and
 * picker lists from the same categories, and the window then runs until it is closed. For a ball
 * chart, confirming writes the picker's choice to the settings and to Shared::ballRangeTable.
 * Value charts borrow the list's scratch column, so it must stay filled until their window has
 * closed.
 */
#include "statistics/ui/formchart.h"

#include "common/ballrange.h"
#include "common/drawlist.h"
#include "common/processvalues.h"
#include "platform/gui/windowhelpers.h"
#include "statistics/chartdata.h"
#include "statistics/rangepicker.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValueAxis>

#include <algorithm>

namespace {
constexpr int formWidth = 820;
constexpr int formHeight = 560;
// From this many bars on, the value labels turn upright so that neighbours do not overlap;
// beyond uprightAxisLabels the category labels turn too, and beyond valueLabelLimit the bars
// are too narrow for any label and the count axis alone gives the heights.
constexpr int manyCategories = 20;
// The limits are compared differently: 20 categories already count as many, while exactly 40 still
// keep level category labels and exactly 70 still keep their value labels.
constexpr int uprightAxisLabels = 40;
constexpr int valueLabelLimit = 70;

// The count axis up to at least `wanted`, in at most six equal steps of 1, 2 or 5 times a
// power of ten, so that every tick is a whole count and no label repeats.
struct CountScale
{
    // The defaults are the scale of an empty chart. Ticks include the one at zero, so there is one
    // more of them than there are steps.
    int top = 1;
    int ticks = 2;
};
// Tries the steps 1, 2, 5, 10, 20, 50 and so on, and takes the first that reaches `wanted` in six
// steps or fewer. For 38, steps of 1, 2 and 5 would need 38, 19 and 8 of them; step 10 needs 4,
// giving a top of 40 with 5 ticks.
CountScale countScale(int wanted)
{
    constexpr qint64 mostSteps = 6;
    // A `wanted` of 1 or less skips the loop. Otherwise the step grows until few enough are
    // needed, so the loop ends by returning; 64-bit arithmetic keeps the sums below from
    // overflowing for a large int.
    for (qint64 power = 1; wanted > 1; power *= 10) {
        for (const qint64 factor : { 1, 2, 5 }) {
            const qint64 step = factor * power;
            // Division rounded up, so that the top is never below `wanted`.
            const qint64 steps = (wanted + step - 1) / step;
            if (steps <= mostSteps)
                return { int(steps * step), int(steps) + 1 };
        }
    }
    return {}; // nothing counted: a plain 0 to 1
}
} // namespace

FormChart::FormChart(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(formWidth, formHeight);

    // Ownership passes upward from here: the series takes the set, the chart takes the series and
    // the axes, and the view takes the chart. The m_ pointers only refer to these objects and must
    // not be deleted separately.
    m_set = new QBarSet(QStringLiteral("次数"));
    m_set->setColor(QColor(0x2f, 0x6e, 0xba));
    m_set->setLabelColor(Qt::black);
    m_series = new QBarSeries;
    m_series->append(m_set);
    m_series->setBarWidth(0.8);
    m_series->setLabelsVisible(true);
    m_series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    m_series->setLabelsFormat(QStringLiteral("@value"));

    auto *chart = new QChart;
    chart->addSeries(m_series);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    m_categories = new QBarCategoryAxis;
    m_categories->setTruncateLabels(false); // an elided "..." under a bar tells nothing
    m_counts = new QValueAxis;
    m_counts->setLabelFormat(QStringLiteral("%d"));
    m_counts->setTitleText(QStringLiteral("次数"));
    m_counts->setRange(0, 1);
    m_counts->setTickCount(2);
    chart->addAxis(m_categories, Qt::AlignBottom);
    chart->addAxis(m_counts, Qt::AlignLeft);
    // An axis can be attached only after both it and the series belong to the same chart, hence
    // the addSeries and addAxis calls before this.
    m_series->attachAxis(m_categories);
    m_series->attachAxis(m_counts);

    MSChart1 = new QChartView(chart, this);
    MSChart1->setRenderHint(QPainter::Antialiasing);
    MSChart1->setGeometry(8, 8, formWidth - 16, 444);

    Picture1 = new QWidget(this);
    Picture1->setGeometry(8, 458, formWidth - 16, 40);
    auto *strip = new QHBoxLayout(Picture1);
    strip->setContentsMargins(8, 4, 8, 4);
    Label1 = new QLabel(QStringLiteral("设置球："), Picture1);
    Text1 = new QLineEdit(Picture1);
    Text1->setReadOnly(true);
    Text1->setFixedWidth(40);
    Label2 = new QLabel(QStringLiteral("取最小值："), Picture1);
    Combo1 = new QComboBox(Picture1);
    Combo1->setFixedWidth(80);
    Label3 = new QLabel(QStringLiteral("到最大值："), Picture1);
    Combo2 = new QComboBox(Picture1);
    Combo2->setFixedWidth(80);
    Label4 = new QLabel(QStringLiteral("[用于预测]"), Picture1);
    Label4->setStyleSheet(QStringLiteral("color: #C00000;"));
    strip->addStretch();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget *w : { static_cast<QWidget *>(Label1), static_cast<QWidget *>(Text1), static_cast<QWidget *>(Label2),
             static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Label3), static_cast<QWidget *>(Combo2),
             static_cast<QWidget *>(Label4) })
        strip->addWidget(w);
    strip->addStretch();

    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command1->setGeometry((formWidth - 100) / 2, 512, 100, 32);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FormChart::Command1_Click);
}

void FormChart::setCategories(const std::vector<ChartCategory> &categories)
{
    QStringList labels;
    QList<qreal> counts;
    labels.reserve(qsizetype(categories.size()));
    counts.reserve(qsizetype(categories.size()));
    int highest = 0;
    for (const ChartCategory &category : categories) {
        labels.append(category.label());
        counts.append(category.count);
        highest = std::max(highest, category.count);
    }
    // The old bars and labels go before the new ones are appended, so a repeated call replaces the
    // chart. Counts and labels were collected in one pass and match by index.
    m_set->remove(0, m_set->count());
    m_set->append(counts);
    m_categories->clear();
    m_categories->append(labels);

    const bool crowded = categories.size() >= size_t(manyCategories);
    QFont axisFont = m_categories->labelsFont();
    axisFont.setPointSizeF(crowded ? 7.5 : 9);
    m_categories->setLabelsFont(axisFont);
    m_categories->setLabelsAngle(categories.size() > size_t(uprightAxisLabels) ? -90 : 0);
    QFont valueFont = m_set->labelFont();
    valueFont.setPointSizeF(crowded ? 7.5 : 9);
    m_set->setLabelFont(valueFont);
    m_series->setLabelsAngle(crowded ? -90 : 0);
    m_series->setLabelsVisible(categories.size() <= size_t(valueLabelLimit));

    // Head room above the tallest bar keeps its label inside the plot.
    const CountScale scale = countScale(highest <= 0 ? 1 : int(highest * (crowded ? 1.25 : 1.12)) + 1);
    // A tallest bar of 30 in an uncrowded chart asks for int(33.6) + 1 = 34 and gets an axis to 40
    // with 5 ticks. Upright labels need more height, hence the larger factor when crowded. With
    // nothing counted the axis runs from 0 to 1.
    m_counts->setRange(0, scale.top);
    m_counts->setTickCount(scale.ticks);
}

void FormChart::加载MAXMIN()
{
    // Needs the ball in Text1 and both lists already filled. Combo2's count serves for both, since
    // fillChartWindow gives them the same entries.
    const PickerPositions positions = 读取记忆位置(Text1->text(), Combo2->count());
    Combo1->setCurrentIndex(positions.lower);
    Combo2->setCurrentIndex(positions.upper);
}

void FormChart::Command1_Click()
{
    // isHidden() reports whether the strip itself was hidden, not whether the window is on screen,
    // so the test also holds for a form that is filled but not yet shown.
    if (!Picture1->isHidden())
        保存取值选择(Text1->text(), Combo1->currentIndex(), Combo1->currentText(), Combo2->currentIndex(),
            Combo2->currentText(), Shared::ballRangeTable);
    accept();
}

void fillChartWindow(FormChart &form, DrawList &list, int column, const QString &caption, int ball)
{
    form.setWindowTitle(caption);
    const bool ballChart = ball > 0;
    // Set before 加载MAXMIN runs, because the ball's text is the key under which the positions are
    // stored.
    form.Text1->setText(ballChart ? QString::number(ball) : QString());
    form.Picture1->setVisible(ballChart);

    const std::vector<ChartCategory> categories = 准备统计图表(list, column);
    form.setCategories(categories);
    if (ballChart) {
        for (const ChartCategory &category : categories) {
            // These labels are more than display text: on "确定" the selected one is parsed as the
            // new bound. Entries are added without clearing the lists, so the form has to be a
            // fresh one for them to match the bars.
            form.Combo1->addItem(category.label());
            form.Combo2->addItem(category.label());
        }
        form.Combo1->setCurrentIndex(form.Combo1->count() > 0 ? 0 : -1);
        form.Combo2->setCurrentIndex(form.Combo2->count() - 1);
        form.加载MAXMIN();
    }
}

void 填充统计图表(DrawList &list, int column, const QString &caption, int ball)
{
    FormChart form; // no owner: modal to the whole application
    fillChartWindow(form, list, column, caption, ball);
    centreOnScreen(form);
    // Blocks until the window closes. valueChart relies on this when it empties the scratch column
    // right afterwards.
    form.exec();
}

void 频率统计图表(DrawList &list, int ball)
{
    填充统计图表(list, ballColumn(ball), ballChartCaption(ball), ball);
}

namespace {
void 清空LV10(DrawList &list)
{
    list.clearColumn(DrawList::ScratchColumn);
}

// A value chart: the values go into the scratch column, the chart counts them, and the column
// is emptied once the window has closed; the rows keep the values' order.
void valueChart(DrawList &list, ValueChart chart, int pair, const QString &entryText)
{
    填写统计列(list, chart, pair);
    // No ball is passed, so the default 0 hides the picker and "确定" merely closes the window.
    填充统计图表(list, DrawList::ScratchColumn, valueChartCaption(chart, entryText));
    清空LV10(list);
}
} // namespace

void 差值统计图表(DrawList &list, int pair, const QString &entryText)
{
    valueChart(list, ValueChart::Difference, pair, entryText);
}

void 平均值统计图表(DrawList &list, int pair, const QString &entryText)
{
    valueChart(list, ValueChart::PairAverage, pair, entryText);
}

void 七位总和平均统计图表(DrawList &list)
{
    // There is no pair to choose here, so 0 and an empty text fill those places.
    valueChart(list, ValueChart::SevenAverage, 0, QString());
}

void 七位奇偶数统计图表(DrawList &list)
{
    valueChart(list, ValueChart::EvenCount, 0, QString());
}
