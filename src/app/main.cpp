/*
 * Prepares the application before and after QApplication is created, loads the main window and
 * runs the event loop; a failed preparation exits with 1.
 */
#include "main/ui/mainform.h"
#include "platform/gui/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!prepareApplication(argc, argv))
        return 1;
    QApplication app(argc, argv);
    if (!setUpApplication(app))
        return 1;
    MainForm window;
    window.Form_Load();
    endRunOnSessionEnd([&window] { window.Form_Unload(); }, [&window] { window.saveRun(); });
    return app.exec();
}
