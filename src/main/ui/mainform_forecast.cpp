// The prediction windows of the 预测与过滤 menu.
#include "main/ui/mainform.h"

#include "forecast/ui/forecastbet.h"
#include "forecast/ui/forecastfilter.h"
#include "forecast/ui/forecastnormal.h"

// m_list is set in the constructor, so it can be dereferenced unchecked. exec() holds this handler
// until the window closes.
void MainForm::menu一般性预测_Click()
{
    ForecastNormal window(*m_list, this);
    window.exec();
}

void MainForm::menu过滤式预测_Click()
{
    ForecastFilter window(*m_list, this);
    window.exec();
}

void MainForm::menu投注式预测_Click()
{
    ForecastBet window(*m_list, this);
    window.exec();
}
