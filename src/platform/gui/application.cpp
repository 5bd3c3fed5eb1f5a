#include "platform/gui/application.h"

#include "platform/appidentity.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unistd.h>

void prepareApplication()
{
    // The embedded browser's sandbox cannot start as root; it is turned off for root only.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void setUpApplication(QApplication &app)
{
    QCoreApplication::setApplicationName(App::title());
    QCoreApplication::setOrganizationName(App::title());
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(App::versionMajor()).arg(App::versionMinor()).arg(App::versionRevision()));

    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);

    QFont font = app.font();
    font.setFamilies(
        { QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC") });
    font.setPointSize(9);
    app.setFont(font);
}
