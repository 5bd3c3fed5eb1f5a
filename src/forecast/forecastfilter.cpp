/*
 * Sets up the window variant that takes excluded reds from Text3, refuses a run when they clash
 * with the ball ranges, and loads and stores that line under the key "过滤".
 */
#include "forecast/forecastfilter.h"

#include "common/appsettings.h"
#include "common/ballrange.h"
#include "forecast/forecastwindowlogic.h"
#include "platform/messagebox.h"

#include <QLineEdit>

ForecastFilter::ForecastFilter(MainForm *owner)
    : ForecastWindow(Variant::Filter, owner)
{
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    Form_Load();
}

bool ForecastFilter::校验过滤号码的合法性() const
{
    return 过滤号码合法(Text3->text(), ballRangeTable());
}

bool ForecastFilter::检查预测条件()
{
    if (校验过滤号码的合法性())
        return true;
    msgCritical(this, QStringLiteral("“红色球不允许出现的号码”设置不合理，或者1-6号球设置的范围不合理！"));
    return false;
}

void ForecastFilter::读取设置()
{
    Text3->setText(readSetting(sectionName(), QStringLiteral("过滤"), QString()));
}

void ForecastFilter::写入设置()
{
    writeSetting(sectionName(), QStringLiteral("过滤"), Text3->text());
}
