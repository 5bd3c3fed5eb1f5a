#pragma once

#include <QString>

class QDialog;
class QWidget;

// Moves a window to the middle of the primary screen's free area.
void centreOnScreen(QWidget &window);

// Escape leaves the window open, so only its close box closes it: for windows without a cancel
// button, where a stray key would throw away what the user typed.
void keepOpenOnEscape(QDialog &window);

// Clears the clipboard, then puts the text on it as plain text.
void copyToClipboard(const QString &text);
