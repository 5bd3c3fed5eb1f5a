#pragma once

#include <QString>

class QApplication;
class QDialog;
class QRect;
class QSize;
class QWidget;

// Moves a window to the middle of the primary screen's free area.
void centreOnScreen(QWidget &window);

// Escape leaves the window open, so only its close box closes it: for windows without a cancel
// button, where a stray key would throw away what the user typed.
void keepOpenOnEscape(QDialog &window);

// A window frame that fits `available`, shrunk as far as `minimum` allows and moved inside; a
// frame that already fits comes back as it is. What is still too large keeps its top left corner
// on the area, where the title bar and the first controls are.
QRect fitWithin(const QRect &frame, const QSize &minimum, const QRect &available);
// From now on a window that would not fit on its screen's free area is fitted there as it shows.
void fitWindowsOnScreen(QApplication &app);

// Clears the clipboard, then puts the text on it as plain text.
void copyToClipboard(const QString &text);
