#pragma once

#include <QString>

struct BallRangeTable;
class DrawHistoryKeys;

// Process-wide values, each set by its owner. Logic never reads them: the windows hand them
// to the routines that need them.
namespace Shared {
// Root URL of the operator's draw-result site; stored by the main window's start-up.
extern QString 开奖网址;
// The operating-system description; stored by the start-up splash.
extern QString 操作系统;
// The ball ranges that prediction obeys: read by the main window's start-up, changed by the
// range windows, written back at exit.
extern BallRangeTable ballRangeTable;
// The keys of the history rule: rebuilt from the draw list each time a prediction window opens.
extern DrawHistoryKeys drawHistoryKeys;
} // namespace Shared
