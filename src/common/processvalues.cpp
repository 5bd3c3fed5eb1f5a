/*
 * Defines the shared values; their header only forward-declares two of the types, so both full
 * definitions are included here.
 */
#include "common/processvalues.h"

#include "common/ballrange.h"
#include "common/drawhistorykeys.h"

namespace Shared {
QString 开奖网址;
QString 操作系统;
BallRangeTable ballRangeTable;
DrawHistoryKeys drawHistoryKeys;
} // namespace Shared
