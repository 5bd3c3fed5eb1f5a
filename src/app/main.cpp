#include "main/ui/mainform.h"
#include "platform/gui/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareApplication();
    QApplication app(argc, argv);
    setUpApplication(app);
    MainForm window;
    window.Form_Load();
    return app.exec();
}
