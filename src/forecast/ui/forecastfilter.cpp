/*
 * Adds a line of excluded red numbers to the shared prediction window; a run starts only if that
 * line fits the current ball ranges.
 */
#include "forecast/ui/forecastfilter.h"

#include "common/ballrange.h"
#include "common/processvalues.h"
#include "common/settings.h"
#include "forecast/forecastwindowlogic.h"
#include "platform/gui/messagebox.h"

#include <QLineEdit>

ForecastFilter::ForecastFilter(DrawList &list, QWidget *parent)
    : ForecastWindow(Variant::Filter, list, parent)
{
    Form_Load();
}

bool ForecastFilter::校验过滤号码的合法性() const
{
    // Reads the shared range table at the time of the call, so ranges changed since opening count.
    return 过滤号码合法(Text3->text(), Shared::ballRangeTable);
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
    Text3->setText(Settings::read(Setting::ForecastFilter过滤));
}

void ForecastFilter::写入设置()
{
    Settings::write(Setting::ForecastFilter过滤, Text3->text());
}
