// The prediction windows of the 预测与过滤 menu.
#include "main/mainform.h"

#include "forecast/forecastbet.h"
#include "forecast/forecastfilter.h"
#include "forecast/forecastnormal.h"

// The window is a local with this form as parent; exec() blocks until it closes, and leaving the
// handler destroys it.
void MainForm::menu一般性预测_Click()
{
    ForecastNormal window(this);
    window.exec();
}

void MainForm::menu过滤式预测_Click()
{
    ForecastFilter window(this);
    window.exec();
}

void MainForm::menu投注式预测_Click()
{
    ForecastBet window(this);
    window.exec();
}
