#pragma once

#include <QString>

class QWidget;

// Moves a window to the middle of the primary screen's free area.
void centreOnScreen(QWidget &window);

// Clears the clipboard, then puts the text on it as plain text.
void copyToClipboard(const QString &text);
