#pragma once

#include <QString>

// Process-wide values set by their owners at start-up.
namespace Shared {
// Root URL of the operator's draw-result site; stored by the main window's start-up.
inline QString 开奖网址;
// The operating-system description; stored by the start-up splash.
inline QString 操作系统;
} // namespace Shared
