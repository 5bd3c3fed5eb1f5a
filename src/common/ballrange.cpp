#include "common/ballrange.h"

#include "common/appsettings.h"
#include "common/textutil.h"

namespace {
const QString section = QStringLiteral("设置M");
QString minKey(int ball) { return QStringLiteral("球%1取值MIN").arg(ball); }
QString maxKey(int ball) { return QStringLiteral("球%1取值MAX").arg(ball); }
} // namespace

BallRangeTable &ballRangeTable()
{
    static BallRangeTable table;
    return table;
}

BallRangeTable loadBallRanges()
{
    BallRangeTable table;
    for (int i = 0; i < 6; ++i) {
        table.min[i] = toInt32(readSetting(section, minKey(i + 1), QStringLiteral("1"))).value_or(0);
        table.max[i] = toInt32(readSetting(section, maxKey(i + 1), QStringLiteral("33"))).value_or(0);
    }
    return table;
}

void saveBallRanges(const BallRangeTable &table)
{
    for (int i = 0; i < 6; ++i) {
        writeSetting(section, minKey(i + 1), QString::number(table.min[i]));
        writeSetting(section, maxKey(i + 1), QString::number(table.max[i]));
    }
}
