/*
 * Moves the red-ball table between memory and the settings. Loading and saving use the same keys,
 * with index i stored as ball i + 1, so both must change together.
 */
#include "common/ballrange.h"

#include "common/settings.h"
#include "common/textutil.h"

BallRangeTable loadBallRanges()
{
    BallRangeTable table;
    for (int i = 0; i < 6; ++i) {
        // An absent key already yields 1 from readBallRange, so the 0 comes from a stored text
        // that does not convert.
        table.min[i] = toInt32(Settings::readBallRange(BallBound::MIN, i + 1)).value_or(0);
        table.max[i] = toInt32(Settings::readBallRange(BallBound::MAX, i + 1)).value_or(0);
    }
    return table;
}

void saveBallRanges(const BallRangeTable &table)
{
    for (int i = 0; i < 6; ++i) {
        Settings::writeBall(BallSection::设置M, BallBound::MIN, QString::number(i + 1), QString::number(table.min[i]));
        Settings::writeBall(BallSection::设置M, BallBound::MAX, QString::number(i + 1), QString::number(table.max[i]));
    }
}
