#pragma once

#include <functional>

class QApplication;

// Before the QApplication exists: what the toolkit must know at construction. False when there
// is no display to show a window on; a line on stderr has said so and the program ends with 1.
bool prepareApplication(int argc, char **argv);
// After it exists: identity, Chinese texts for Qt's own dialogs, the UI font, and the program
// folder for this copy alone. False when another copy has the folder; a message has said so and
// the program ends with 1, before it reads or writes anything there.
bool setUpApplication(QApplication &app);

// Takes the program folder for the rest of the run; false, after one message, when another
// copy runs with it. A folder that lets no lock be made does not stop the start.
bool claimProgramFolder();

// From now on the end of the desktop session (the session manager's die, a quit) and SIGTERM,
// SIGHUP and SIGINT run unload once, as 退出 does; the session manager's save requests run save
// and the run goes on. Called when the start-up has loaded what they save; empty functions
// leave nothing to run.
void endRunOnSessionEnd(std::function<void()> unload, std::function<void()> save);
// True once the end of the session or a signal has begun to end the run: a box open then is
// closed by the end, not by the user, and is no answer.
bool runEnding();
