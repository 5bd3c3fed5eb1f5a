#pragma once

#include "forecast/forecastwindow.h"

// "投注式预测": groups within the ball ranges whose reds hold the chosen count of the bet
// numbers of Text3.
class ForecastBet : public ForecastWindow
{
    Q_OBJECT
public:
    explicit ForecastBet(MainForm *owner);

    // "最近5期未出现号码" (hidden): Text3 becomes the reds none of the five newest draws holds.
    void Command6_Click();

    // Set by the check at the start of every run.
    qint32 投注个数下限 = 0;
    qint32 投注个数上限 = 0;

protected:
    bool 检查预测条件() override;
    void 设置预测标志(qint32 预测蓝色球标志, qint32 排除历史号码标志) override;
    QString 预测号码() override;
    void 读取设置() override;
    void 写入设置() override;
};
