// The statistics frame, the 统计 menu and the range windows of the 工具 menu.
#include "main/ui/mainform.h"

#include "common/drawlist.h"
#include "common/textutil.h"
#include "statistics/ui/form6qiu.h"
#include "statistics/ui/formchart.h"
#include "statistics/ui/optionform.h"
#include "statistics/ui/qiuhaonoshow.h"

#include <QComboBox>
#include <QPushButton>

namespace {
// The button stays disabled until its chart window has closed.
template <typename Run> void whileDisabled(QPushButton *button, Run run)
{
    button->setEnabled(false);
    run();
    button->setEnabled(true);
}
} // namespace

void MainForm::Command3_Click()
{
    whileDisabled(Command3, [this] {
        if (const std::optional<qint32> ball = toInt32(Combo1->currentText()); ball && *ball >= 1 && *ball <= 8)
            频率统计图表(drawList(), *ball);
    });
}

void MainForm::Command5_Click()
{
    whileDisabled(Command5, [this] {
        if (Combo2->currentIndex() >= 0)
            差值统计图表(drawList(), Combo2->currentIndex(), Combo2->currentText());
    });
}

void MainForm::Command6_Click()
{
    whileDisabled(Command6, [this] {
        if (Combo3->currentIndex() >= 0)
            平均值统计图表(drawList(), Combo3->currentIndex(), Combo3->currentText());
    });
}

void MainForm::Command7_Click()
{
    whileDisabled(Command7, [this] { menu七位总和平均统计_Click(); });
}

void MainForm::Command12_Click()
{
    whileDisabled(Command12, [this] { menu七位奇偶数统计_Click(); });
}

void MainForm::menu七位总和平均统计_Click()
{
    七位总和平均统计图表(drawList());
}

void MainForm::menu七位奇偶数统计_Click()
{
    七位奇偶数统计图表(drawList());
}

// Its menu item stays hidden; nothing else opens the window.
void MainForm::menu统计最近未开奖红色球球号_Click()
{
    qiuhaonoshow window(*m_list, this);
    window.exec();
}

void MainForm::menu设置_Click()
{
    OptionForm window(drawList()); // no owner form
    window.exec();
}

void MainForm::menu查看设置_Click()
{
    Form6Qiu window;
    window.exec();
}
