// OpenURL on a desktop that cannot open the address: the browser is started by itself.
#include "messagerecorder.h"
#include "platform/gui/openurl.h"
#include "platform/gui/shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Spaces, quotes, a command substitution and a "%s" of its own: a shell, or a second pass of the
// placeholder, would change it.
const QString hostileUrl = QStringLiteral("http://127.0.0.1/new ver.htm?a='1';b=\"2\"&c=$(touch pwned)|`id`%s");
} // namespace

class TestOpenUrl : public QObject
{
    Q_OBJECT

    QTemporaryDir m_bin;
    QByteArray m_path;
    QByteArray m_browser;
    bool m_hadBrowser = false;

    // A browser on PATH that writes the arguments it got, each ended by NUL, to <name>.args.
    void stub(const QString &name, bool executable = true)
    {
        const QString path = m_bin.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.part\" && /bin/mv \"$0.part\" \"$0.args\"\n");
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        QVERIFY(file.setPermissions(permissions));
    }
    QStringList argumentsOf(const QString &name) const
    {
        QFile file(m_bin.filePath(name + QStringLiteral(".args")));
        if (!file.open(QIODevice::ReadOnly))
            return { QStringLiteral("(not started)") };
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
        arguments.removeLast(); // after the last NUL
        return arguments;
    }
    bool started(const QString &name) const { return QFile::exists(m_bin.filePath(name + QStringLiteral(".args"))); }

private slots:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        m_hadBrowser = qEnvironmentVariableIsSet("BROWSER");
        m_browser = qgetenv("BROWSER");
    }
    void init()
    {
        // The offscreen platform has no desktop handler, and PATH holds no xdg-open either.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QDir(m_bin.path()).removeRecursively();
        QDir().mkpath(m_bin.path());
        qputenv("PATH", QFile::encodeName(m_bin.path()));
        qunsetenv("BROWSER");
        setShellHandler({});
    }
    void cleanupTestCase()
    {
        qputenv("PATH", m_path);
        if (m_hadBrowser)
            qputenv("BROWSER", m_browser);
    }

    void startsTheBrowser_data()
    {
        QTest::addColumn<QString>("browser"); // null: BROWSER unset
        QTest::addColumn<QStringList>("stubs"); // a leading "-": on PATH but not executable
        QTest::addColumn<QString>("program"); // the one started, "" for none
        QTest::addColumn<QStringList>("arguments");

        const QStringList all { "mybrowser", "x-www-browser", "sensible-browser" };
        QTest::newRow("BROWSER first") << "mybrowser" << all << "mybrowser" << QStringList { hostileUrl };
        QTest::newRow("BROWSER with %s") << "mybrowser --new-window %s" << all << "mybrowser"
                                         << QStringList { "--new-window", hostileUrl };
        QTest::newRow("%s inside an argument, %% kept") << "mybrowser --url=%s \"100%% sure\"" << all << "mybrowser"
                                                        << QStringList { "--url=" + hostileUrl, "100% sure" };
        QTest::newRow("BROWSER list, missing entry skipped")
            << "nosuchbrowser:mybrowser -x" << all << "mybrowser" << QStringList { "-x", hostileUrl };
        QTest::newRow("BROWSER cannot start")
            << "nosuchbrowser" << all << "x-www-browser" << QStringList { hostileUrl };
        QTest::newRow("no BROWSER") << QString() << all << "x-www-browser" << QStringList { hostileUrl };
        QTest::newRow("x-www-browser not executable")
            << QString() << QStringList { "-x-www-browser", "sensible-browser" } << "sensible-browser"
            << QStringList { hostileUrl };
        QTest::newRow("nothing to start") << "nosuchbrowser" << QStringList() << "" << QStringList();
    }
    void startsTheBrowser()
    {
        QFETCH(QString, browser);
        QFETCH(QStringList, stubs);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        if (!browser.isNull())
            qputenv("BROWSER", browser.toUtf8());
        for (const QString &name : std::as_const(stubs))
            stub(name.startsWith(u'-') ? name.mid(1) : name, !name.startsWith(u'-'));
        MessageRecorder messages;

        OpenURL(hostileUrl, false);

        if (!program.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(started(program), 5000);
            QCOMPARE(argumentsOf(program), arguments);
        }
        // Only the first that starts: give any other a moment to show up.
        QTest::qWait(200);
        for (const QString &name : { "mybrowser", "x-www-browser", "sensible-browser" })
            QVERIFY2(name == program || !started(name), qPrintable(name));
        QVERIFY(messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestOpenUrl)
#include "tst_openurl.moc"
