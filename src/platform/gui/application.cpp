#include "platform/gui/application.h"

#include "platform/appidentity.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/windowhelpers.h"
#include "platform/instancelock.h"
#include "platform/terminationsignals.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFont>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {
std::unique_ptr<InstanceLock> &heldLock()
{
    static std::unique_ptr<InstanceLock> lock;
    return lock;
}

TerminationSignals *&terminationSignals()
{
    static TerminationSignals *watcher = nullptr;
    return watcher;
}

// What the end of the session and the signals run, set by the start-up.
struct RunEnd
{
    std::function<void()> unload;
    std::function<void()> save;
    bool ending = false;
};

RunEnd &runEnd()
{
    static RunEnd state;
    return state;
}

// Runs the unload once; true once the run is ending by it.
bool endRun()
{
    RunEnd &state = runEnd();
    if (!state.ending && state.unload) {
        state.ending = true;
        std::exchange(state.unload, {})();
    }
    return state.ending;
}

// Qt asks at every save request of the session manager, a checkpoint as much as the start of
// a logout; the session ends later, by its die or a signal.
void saveForSession()
{
    if (!runEnd().ending && runEnd().save)
        runEnd().save();
}

// The session manager's die reaches Qt as a Quit event, on which Qt would close every window
// and run each one's close handler. The unload ends the run instead, as 退出 does.
class QuitEvents : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == qApp && event->type() == QEvent::Quit && endRun();
    }
};

void sayNoDisplay()
{
    std::fputs(QStringLiteral("%1：需要图形桌面才能运行（没有可用的 DISPLAY 或 WAYLAND_DISPLAY）。\n")
                   .arg(App::title())
                   .toUtf8(),
        stderr);
}

// Qt's messages while the toolkit opens its display. One it cannot open (a DISPLAY with no
// server behind it, a WAYLAND_DISPLAY without its socket) comes as notes and then a fatal
// message, after which Qt aborts with advice to reinstall; the user gets one line instead.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> held;
    return held;
}

QtMessageHandler &handlerBeforeStart()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void holdStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        sayNoDisplay();
        std::_Exit(1); // nothing is read or written yet
    }
    heldMessages().append({ type, context.file, context.function, context.category, context.line, text });
}

// Runs once the application object has its display: the held notes go out as usual.
void releaseStartMessages()
{
    qInstallMessageHandler(handlerBeforeStart());
    for (const HeldMessage &held : std::exchange(heldMessages(), {})) {
        const QMessageLogContext context(
            held.file.constData(), held.line, held.function.constData(), held.category.constData());
        if (handlerBeforeStart())
            handlerBeforeStart()(held.type, context, held.text);
    }
}

bool hasDisplay(int argc, char **argv)
{
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

// Qt 6 writes the file dialog's sizes and dates in the system locale, which the program keeps
// for its own number reading; the dialog's columns are written in the widgets' Chinese instead.
class ChineseFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!files || role != Qt::DisplayRole || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
    }
};

// Gives every file dialog the Chinese columns as it is first shown (a native one ignores them).
class FileDialogColumns : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QFileDialog *>(watched);
            if (dialog && !dialog->proxyModel())
                dialog->setProxyModel(new ChineseFileColumns(dialog));
        }
        return false;
    }
};

// Qt 6 asks for the file dialog's type names ("Folder", "Drive") under a context the Chinese
// catalogue does not have yet; the catalogue holds the same words under the dialog's own.
class FileTypeNames : public QTranslator
{
public:
    FileTypeNames(const QTranslator &catalogue, QObject *parent)
        : QTranslator(parent)
        , m_catalogue(catalogue)
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        QString text = m_catalogue.translate(context, sourceText, disambiguation, n);
        if (text.isEmpty())
            text = m_catalogue.translate("QFileDialog", sourceText, nullptr, n);
        return text;
    }

private:
    const QTranslator &m_catalogue;
};
} // namespace

bool prepareApplication(int argc, char **argv)
{
    if (!hasDisplay(argc, argv)) {
        sayNoDisplay();
        return false;
    }
    handlerBeforeStart() = qInstallMessageHandler(holdStartMessage);
    qAddPreRoutine(releaseStartMessages);
    // The embedded browser's sandbox cannot start as root; it is turned off for root only.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}

bool setUpApplication(QApplication &app)
{
    QCoreApplication::setApplicationName(App::title());
    QCoreApplication::setOrganizationName(App::title());
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(App::versionMajor()).arg(App::versionMinor()).arg(App::versionRevision()));

    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(new FileTypeNames(*translator, &app));
        QCoreApplication::installTranslator(translator);
    }

    // Qt's widgets and dialogs speak Chinese; the program's own number reading keeps to
    // QLocale::system(), the user's regional settings.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    app.installEventFilter(new FileDialogColumns(&app));
    fitWindowsOnScreen(app);

    QFont font = app.font();
    font.setFamilies(
        { QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC") });
    font.setPointSize(9);
    app.setFont(font);

    // Before the lock, so a signal from the moment the lock file shows is already kept.
    if (!terminationSignals())
        terminationSignals() = new TerminationSignals(&app);
    return claimProgramFolder();
}

bool claimProgramFolder()
{
    if (heldLock())
        return true;
    App::ensureProgramFolder();
    auto lock = std::make_unique<InstanceLock>(App::programFolder());
    switch (lock->tryLock()) {
    case InstanceLock::Result::HeldByOther:
        // A refused copy ends on a signal as a plain program would, message or not.
        if (terminationSignals())
            terminationSignals()->disarm();
        msgInformation(nullptr,
            QStringLiteral("%1 已经在运行，它使用的程序文件夹是：\r\n%2\r\n同一个程序文件夹只能运行一个%1。")
                .arg(App::title(), QDir::toNativeSeparators(App::programFolder())));
        return false;
    case InstanceLock::Result::Locked:
        heldLock() = std::move(lock);
        return true;
    case InstanceLock::Result::Unavailable:
        return true;
    }
    return true;
}

void endRunOnSessionEnd(std::function<void()> unload, std::function<void()> save)
{
    RunEnd &state = runEnd();
    state = { std::move(unload), std::move(save), false };
    static bool connected = false;
    if (!connected) {
        connected = true;
        if (!terminationSignals())
            terminationSignals() = new TerminationSignals(qApp);
        terminationSignals()->arm(endRun);
        qApp->installEventFilter(new QuitEvents(qApp));
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager &) { saveForSession(); });
    }
}

bool runEnding()
{
    return runEnd().ending;
}
