#pragma once

#include "forecast/forecastwindow.h"

// "一般性预测": groups within the ball ranges.
class ForecastNormal : public ForecastWindow
{
    Q_OBJECT
public:
    explicit ForecastNormal(MainForm *owner);
};
