#pragma once

#include "forecast/ui/forecastwindow.h"

// "一般性预测": groups within the ball ranges.
class ForecastNormal : public ForecastWindow
{
    Q_OBJECT
public:
    ForecastNormal(DrawList &list, QWidget *parent);
};
