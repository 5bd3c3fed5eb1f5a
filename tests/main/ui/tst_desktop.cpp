// The program on a Linux desktop: one copy per program folder, the run saved when the session
// asks or a signal ends it, a clear end without a display, Qt's own texts in Chinese.
#include "messagerecorder.h"
#include "platform/appidentity.h"
#include "platform/gui/application.h"
#include "platform/instancelock.h"
#include "platform/settingsstore.h"
#include "sessionmanager.h"
#include "testsupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <csignal>

namespace {
const QByteArray oneDrawLf = "2007024*=*08 09 17 25 27 32 06 15*=*08\n";
const QByteArray oneDrawSaved = "2007024*=*08 09 17 25 27 32 06 15*=*08\r\n";

QString lockPath()
{
    return homeFile(InstanceLock::fileName);
}

// The built program, started as a user would start it, in the test's own folders. It is
// killed when the object goes, so a run that hangs cannot hang the test.
class Program
{
public:
    explicit Program(const QProcessEnvironment &env = offscreen())
    {
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(KESTRAVA_PROGRAM), {});
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    static QProcessEnvironment offscreen()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KESTRAVA_HOME"), App::programFolder());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    // The lock file shows once the program has taken its folder and keeps its signals.
    bool waitUntilStarted()
    {
        QDeadlineTimer deadline(30000);
        while (!QFile::exists(lockPath()) && m_process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        return QFile::exists(lockPath()) && m_process.state() == QProcess::Running;
    }
    void signal(int number) { ::kill(static_cast<pid_t>(m_process.processId()), number); }
    bool waitForEnd() { return m_process.waitForFinished(30000); }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};
// A display number that no X server holds now.
int freeDisplayNumber(int from)
{
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(from))
        || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(from)))
        ++from;
    return from;
}

// An X server of the test's own (Xvfb), ended with the object. display() is empty when none
// could be started.
class XServer
{
public:
    explicit XServer(const QString &program)
    {
        for (int tries = 0, number = 90; tries < 5 && m_display.isEmpty(); ++tries, ++number) {
            // Another server may take the number first; this one then ends and the next is tried.
            number = freeDisplayNumber(number);
            m_process.start(
                program, { QStringLiteral(":%1").arg(number), "-screen", "0", "1024x768x24", "-nolisten", "tcp" });
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            QDeadlineTimer deadline(10000);
            while (m_process.state() != QProcess::NotRunning && !QFile::exists(socket) && !deadline.hasExpired())
                QTest::qWait(20);
            if (m_process.state() == QProcess::Running && QFile::exists(socket))
                m_display = QStringLiteral(":%1").arg(number);
            else
                stop();
        }
    }
    ~XServer() { stop(); }
    QString display() const { return m_display; }

private:
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    QProcess m_process;
    QString m_display;
};
} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestHome(); }

    void secondCopyIsRefused();
    void runningCopyKeepsItsLock();
    void crashedCopyLeavesNoLastingLock();
    void signalEndsTheRunAsExitDoes_data();
    void signalEndsTheRunAsExitDoes();
    void sessionCheckpointKeepsTheRun();
    void noDisplayEndsWithALine_data();
    void noDisplayEndsWithALine();
    void qtTextsChineseNumbersRegional();
};

void TestDesktop::secondCopyIsRefused()
{
    writeBytes(homeFile("list.kvx"), oneDrawLf);
    QLockFile other(lockPath());
    QVERIFY(other.tryLock(0));
    MessageRecorder messages;

    QVERIFY(!setUpApplication(*qApp)); // the program then ends with 1

    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().first, MessageKind::Information);
    QVERIFY(messages.lastText().contains(QStringLiteral("已经在运行")));
    QVERIFY(messages.lastText().contains(QDir::toNativeSeparators(App::programFolder())));
    QCOMPARE(readBytes(homeFile("list.kvx")), oneDrawLf);
    QVERIFY(!QFile::exists(settingsFilePath()));
    QVERIFY(other.isLocked());
}

void TestDesktop::runningCopyKeepsItsLock()
{
    Program first;
    QVERIFY(first.waitUntilStarted());
    // However long the copy has run, its lock stands while it lives.
    QFile lock(lockPath());
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    lock.close();
    QCOMPARE(InstanceLock(App::programFolder()).tryLock(), InstanceLock::Result::HeldByOther);
}

void TestDesktop::crashedCopyLeavesNoLastingLock()
{
    {
        Program crashed;
        QVERIFY(crashed.waitUntilStarted());
        crashed.process().kill();
        QVERIFY(crashed.waitForEnd());
    }
    QVERIFY(QFile::exists(lockPath()));
    InstanceLock next(App::programFolder());
    QCOMPARE(next.tryLock(), InstanceLock::Result::Locked);
}

void TestDesktop::signalEndsTheRunAsExitDoes_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM (logout, kill)") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestDesktop::signalEndsTheRunAsExitDoes()
{
    QFETCH(int, number);
    // Read with LF, written with CR LF: the file afterwards is the run's list, saved.
    writeBytes(homeFile("list.kvx"), oneDrawLf);
    Program program;
    QVERIFY(program.waitUntilStarted());

    program.signal(number);

    QVERIFY(program.waitForEnd());
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
    QCOMPARE(readBytes(homeFile("list.kvx")), oneDrawSaved);
    QCOMPARE(readStoredSetting(QStringLiteral("设置M"), QStringLiteral("球6取值MAX"), {}), QStringLiteral("33"));
    QVERIFY(!QFile::exists(lockPath()));
}

void TestDesktop::sessionCheckpointKeepsTheRun()
{
    // The session manager asks for a save at each checkpoint of the session: the run's list is
    // saved and the program goes on. At the logout it asks again, then its die ends the run.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb (package xvfb) is not installed");
    XServer screen(xvfb);
    QVERIFY(!screen.display().isEmpty());
    LoopbackSessionManager session;
    QVERIFY(!session.address().isEmpty());
    writeBytes(homeFile("list.kvx"), oneDrawLf);
    QProcessEnvironment env = Program::offscreen();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), screen.display());
    env.insert(QStringLiteral("SESSION_MANAGER"), session.address());
    Program program(env);
    QVERIFY(program.waitUntilStarted());
    QTRY_COMPARE_WITH_TIMEOUT(session.clients(), 1, 30000);
    QCOMPARE(readBytes(homeFile("list.kvx")), oneDrawLf);

    // A checkpoint while the program still loads finds nothing of the run to save yet; the
    // session manager asks again later.
    int asked = 0;
    while (readBytes(homeFile("list.kvx")) != oneDrawSaved && asked < 30) {
        session.saveYourself(false);
        ++asked;
        QTRY_COMPARE_WITH_TIMEOUT(session.savesDone(), asked, 10000);
        QTest::qWait(100);
    }
    QCOMPARE(readBytes(homeFile("list.kvx")), oneDrawSaved);
    QVERIFY(!program.process().waitForFinished(1000));
    QCOMPARE(session.clients(), 1);

    session.saveYourself(true);
    QTRY_COMPARE_WITH_TIMEOUT(session.savesDone(), asked + 1, 10000);
    QVERIFY(!program.process().waitForFinished(500));
    session.die();
    QVERIFY(program.waitForEnd());
    QCOMPARE(program.process().exitCode(), 0);
    QCOMPARE(readBytes(homeFile("list.kvx")), oneDrawSaved);
    QVERIFY(!QFile::exists(lockPath()));
}

void TestDesktop::noDisplayEndsWithALine_data()
{
    QTest::addColumn<QString>("name"); // the variable set, none when empty
    QTest::addColumn<QString>("value");
    QTest::newRow("no display at all") << QString() << QString();
    QTest::newRow("DISPLAY with no server") << "DISPLAY" << QStringLiteral(":%1").arg(freeDisplayNumber(99));
    QTest::newRow("WAYLAND_DISPLAY without its socket") << "WAYLAND_DISPLAY" << QString("wayland-kestrava-test");
}

void TestDesktop::noDisplayEndsWithALine()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QTemporaryDir runtime; // holds no display socket
    QProcessEnvironment env = Program::offscreen();
    for (const char *variable : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        env.remove(QString::fromLatin1(variable));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!name.isEmpty())
        env.insert(name, value);
    Program program(env);

    QVERIFY(program.waitForEnd());
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 1);
    const QString err = QString::fromUtf8(program.process().readAllStandardError());
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.contains(QStringLiteral("需要图形桌面")), qPrintable(err));
    QVERIFY(QDir(App::programFolder()).isEmpty());
}

// The test runs with LC_ALL=de_DE.UTF-8 (tests/CMakeLists.txt).
void TestDesktop::qtTextsChineseNumbersRegional()
{
    // The set-up installs the Chinese texts; a held lock keeps this process from taking the
    // test's folder on the way.
    QLockFile other(lockPath());
    QVERIFY(other.tryLock(0));
    MessageRecorder messages;
    setUpApplication(*qApp);
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QCOMPARE(QLocale().monthName(1), QStringLiteral("一月"));

    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    writeBytes(dir.filePath(QStringLiteral("a.txt")), "12345");
    QFileDialog dialog(nullptr, {}, dir.path());
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    QAbstractItemModel *model = view->model();
    const QModelIndex root = view->rootIndex();
    QTRY_COMPARE(model->rowCount(root), 2);
    QModelIndex sub, file;
    for (int row = 0; row < 2; ++row) {
        const QModelIndex at = model->index(row, 0, root);
        (at.data().toString() == QStringLiteral("sub") ? sub : file) = at;
    }
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("名称"));
    QCOMPARE(sub.siblingAtColumn(2).data().toString(), QStringLiteral("文件夹"));
    QCOMPARE(file.siblingAtColumn(1).data().toString(), QStringLiteral("5 字节"));
    const QDateTime modified = QFileInfo(dir.filePath(QStringLiteral("a.txt"))).lastModified();
    QCOMPARE(file.siblingAtColumn(3).data().toString(),
        QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
}

int main(int argc, char *argv[])
{
    if (!prepareApplication(argc, argv))
        return 1;
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
