#pragma once

#include <QDialog>

#include <vector>

class DrawList;
class QBarCategoryAxis;
class QBarSet;
class QBarSeries;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QValueAxis;
class QWidget;
struct ChartCategory;

// The chart window: one bar per category and, for a ball chart, the range picker whose
// "确定" sets that ball's range for prediction.
class FormChart : public QDialog
{
    Q_OBJECT
public:
    explicit FormChart(QWidget *parent = nullptr);

    // One bar per category in this order, labelled with its value, its height the count.
    void setCategories(const std::vector<ChartCategory> &categories);
    // Selects the remembered positions of the ball in Text1.
    void 加载MAXMIN();
    // "确定": stores the picker's choice (ball charts only) and closes.
    void Command1_Click();

    QBarSet *barSet() const { return m_set; }
    QBarSeries *barSeries() const { return m_series; }
    QBarCategoryAxis *categoryAxis() const { return m_categories; }
    QValueAxis *countAxis() const { return m_counts; }

    QChartView *MSChart1 = nullptr;
    QWidget *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    QBarSeries *m_series = nullptr;
    QBarSet *m_set = nullptr;
    QBarCategoryAxis *m_categories = nullptr;
    QValueAxis *m_counts = nullptr;
};

// The one chart procedure: sorts the list by the column (largest first), counts its values
// min to max, fills a fresh chart window and shows it modally; returns once it has closed.
// ball 1..8 makes it a ball chart with the picker; 0 hides the picker.
void 填充统计图表(DrawList &list, int column, const QString &caption, int ball = 0);
// Everything 填充统计图表 does before the window is shown.
void fillChartWindow(FormChart &form, DrawList &list, int column, const QString &caption, int ball);
// The frequency chart of ball N with its range picker.
void 频率统计图表(DrawList &list, int ball);
// The value charts, without the picker: each draw's value goes into the scratch column, the
// chart counts the values, and the column is emptied once the window has closed; the rows
// keep the values' order, largest first. pair 0..4 is the pair chosen in the selector whose
// text is entryText (the caption begins with it).
void 差值统计图表(DrawList &list, int pair, const QString &entryText);
void 平均值统计图表(DrawList &list, int pair, const QString &entryText);
void 七位总和平均统计图表(DrawList &list);
void 七位奇偶数统计图表(DrawList &list);
