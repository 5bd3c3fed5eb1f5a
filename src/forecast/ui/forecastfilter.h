#pragma once

#include "forecast/ui/forecastwindow.h"

// "过滤式预测": groups within the ball ranges whose reds avoid the numbers of Text3.
class ForecastFilter : public ForecastWindow
{
    Q_OBJECT
public:
    ForecastFilter(DrawList &list, QWidget *parent);

    // True when every red position keeps a number of its range besides the excluded ones.
    bool 校验过滤号码的合法性() const;

protected:
    bool 检查预测条件() override;
    void 读取设置() override;
    void 写入设置() override;
};
