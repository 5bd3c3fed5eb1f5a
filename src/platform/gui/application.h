#pragma once

class QApplication;

// Before the QApplication exists: what the toolkit must know at construction.
void prepareApplication();
// After it exists: identity, Chinese texts for Qt's own dialogs, the UI font.
void setUpApplication(QApplication &app);
