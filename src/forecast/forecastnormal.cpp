#include "forecast/forecastnormal.h"

ForecastNormal::ForecastNormal(MainForm *owner)
    : ForecastWindow(Variant::Normal, owner)
{
    Form_Load();
}

void ForecastNormal::设置预测标志(qint32 预测蓝色球标志, qint32 排除历史号码标志)
{
    Q_UNUSED(预测蓝色球标志);
    Q_UNUSED(排除历史号码标志);
    // TODO bind the generator
}

QString ForecastNormal::预测号码()
{
    return {};
}
