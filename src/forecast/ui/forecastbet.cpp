/*
 * Adds the bet numbers and their count to the shared prediction window. Before each run 检查预测条件
 * parses Combo1 and Text3 and stores the two bounds, which the generator then gets through 投注个数界限.
 */
#include "forecast/ui/forecastbet.h"

#include "common/drawlist.h"
#include "common/settings.h"
#include "common/textutil.h"
#include "forecast/betcondition.h"
#include "platform/gui/messagebox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Form_Load runs here because it calls the virtual 读取设置, which the base constructor could not
// dispatch to this class.
ForecastBet::ForecastBet(DrawList &list, QWidget *parent)
    : ForecastWindow(Variant::Bet, list, parent)
{
    connect(Command6, &QPushButton::clicked, this, &ForecastBet::Command6_Click);
    Form_Load();
}

bool ForecastBet::判断TEXT3的合法性()
{
    const BetCheck check = 检查投注号码(Combo1->currentText(), Text3->text());
    Text3->setText(check.cleanedLine); // the box keeps its first 70 characters
    // Stored even when the check fails; the caller then stops the run, so such bounds stay unused.
    投注个数下限 = check.bounds.投注个数下限;
    投注个数上限 = check.bounds.投注个数上限;
    return check.ok;
}

bool ForecastBet::检查预测条件()
{
    if (判断TEXT3的合法性())
        return true;
    msgCritical(this, QStringLiteral("要求出现投注号码的个数不合理，或者投注号码不规范！\r\n请重新选择和设置！"));
    return false;
}

BetBounds ForecastBet::投注个数界限() const
{
    return { 投注个数下限, 投注个数上限 };
}

void ForecastBet::读取设置()
{
    Text3->setText(Settings::read(Setting::ForecastBet过滤));
    // A stored position that is not one of the list's selects the first item.
    const std::optional<qint32> position = toInt32(Settings::read(Setting::ForecastBet投注个数));
    // With three items, a stored 3, -1 or non-number selects item 0.
    Combo1->setCurrentIndex(position && *position >= 0 && *position < Combo1->count() ? *position : 0);
}

void ForecastBet::写入设置()
{
    Settings::write(Setting::ForecastBet过滤, Text3->text());
    Settings::write(Setting::ForecastBet投注个数, QString::number(Combo1->currentIndex()));
}

void ForecastBet::Command6_Click()
{
    // The newest draws must come first before the five are picked.
    drawList().sortNewestFirst();
    Text3->setText(最近5期未出现号码(drawList()));
}
