#include "forecast/forecastbet.h"

#include "common/appsettings.h"
#include "common/textutil.h"
#include "forecast/forecastwindowlogic.h"
#include "main/drawlist.h"
#include "main/mainform.h"
#include "platform/messagebox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

ForecastBet::ForecastBet(MainForm *owner)
    : ForecastWindow(Variant::Bet, owner)
{
    connect(Command6, &QPushButton::clicked, this, &ForecastBet::Command6_Click);
    Form_Load();
}

bool ForecastBet::检查预测条件()
{
    // TODO bind the bet check
    return true;
}

void ForecastBet::设置预测标志(qint32 预测蓝色球标志, qint32 排除历史号码标志)
{
    Q_UNUSED(预测蓝色球标志);
    Q_UNUSED(排除历史号码标志);
    // TODO bind the generator
}

QString ForecastBet::预测号码()
{
    return {};
}

void ForecastBet::读取设置()
{
    Text3->setText(readSetting(sectionName(), QStringLiteral("过滤"), QString()));
    // A stored position that is not one of the list's selects the first item.
    const std::optional<qint32> position = toInt32(readSetting(sectionName(), QStringLiteral("投注个数"), "0"));
    Combo1->setCurrentIndex(position && *position >= 0 && *position < Combo1->count() ? *position : 0);
}

void ForecastBet::写入设置()
{
    writeSetting(sectionName(), QStringLiteral("过滤"), Text3->text());
    writeSetting(sectionName(), QStringLiteral("投注个数"), QString::number(Combo1->currentIndex()));
}

void ForecastBet::Command6_Click()
{
    MainForm *form = owner();
    if (!form)
        return;
    DrawList &list = form->drawList();
    list.SortOrder = 0;
    form->ListView1_ColumnClick(1);
    // A list of fewer than five draws gives the reds of the draws there are.
    QStringList newest;
    for (int row = 0; row < 5 && row < list.count(); ++row)
        newest.append(list.numberText(row));
    Text3->setText(未出现红色球(newest));
}
