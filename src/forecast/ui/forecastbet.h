#pragma once

#include "forecast/ui/forecastwindow.h"

// "投注式预测": groups within the ball ranges whose reds hold the chosen count of the bet
// numbers of Text3.
class ForecastBet : public ForecastWindow
{
    Q_OBJECT
public:
    ForecastBet(DrawList &list, QWidget *parent);

    // Sets the two bounds from Combo1, rewrites Text3 cleaned up whatever the answer, and
    // answers whether there are enough bet numbers for the chosen count.
    bool 判断TEXT3的合法性();
    // "最近5期未出现号码" (hidden): Text3 becomes the reds none of the five newest draws holds.
    void Command6_Click();

    // Set by the check at the start of every run; the generator's bet rule reads them.
    qint32 投注个数下限 = 0;
    qint32 投注个数上限 = 0;

protected:
    bool 检查预测条件() override;
    BetBounds 投注个数界限() const override;
    void 读取设置() override;
    void 写入设置() override;
};
