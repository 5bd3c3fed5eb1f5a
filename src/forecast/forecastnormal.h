#pragma once

#include "forecast/forecastwindow.h"

// "一般性预测": groups within the ball ranges.
class ForecastNormal : public ForecastWindow
{
    Q_OBJECT
public:
    explicit ForecastNormal(MainForm *owner);

protected:
    void 设置预测标志(qint32 预测蓝色球标志, qint32 排除历史号码标志) override;
    QString 预测号码() override;
};
