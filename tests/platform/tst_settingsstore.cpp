// The settings file: saved whole, and in the very bytes QSettings' own INI writer gives.
#include "testsupport.h"

#include "platform/settingsstore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
struct Entry
{
    QString section;
    QString key;
    QString value;
};

// Sections out of sorted order and values that Qt's INI writer quotes or escapes.
const QList<Entry> earlierSettings = {
    { QStringLiteral("网址"), QStringLiteral("开奖网址"), QStringLiteral("http://kaijiang.zhcw.com") },
    { QStringLiteral("ForecastNormal"), QStringLiteral("组数"), QStringLiteral("5") },
    { QStringLiteral("设置M"), QStringLiteral("球1取值MIN"), QStringLiteral("  1 ") },
    { QStringLiteral("ForecastBet"), QStringLiteral("过滤"), QStringLiteral("01, 02; 03 = \"04\"") },
    { QStringLiteral("ForecastBet"), QStringLiteral("投注 个数%"), QStringLiteral("@2\\3") },
    { QStringLiteral("网址"), QStringLiteral("反馈邮箱"), QStringLiteral("a\r\nb\t#c😀") },
    { QStringLiteral("网址"), QStringLiteral("产品网址"), QString() },
};

void writeWithQt(const QString &path, const Entry &entry)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(entry.section + QLatin1Char('/') + entry.key, entry.value);
    settings.sync();
}
} // namespace

Q_DECLARE_METATYPE(Entry)

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // On a memory file system a save and the next can share a millisecond, which is what
        // QSettings' cached reading of the file cannot tell apart.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
            m_memoryFolder = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/kestrava-settings-XXXXXX"));
            QVERIFY(m_memoryFolder->isValid());
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_memoryFolder->path());
        }
    }

    void init() { resetTestHome(); }

    void savedAsQtSavesIt_data()
    {
        QTest::addColumn<bool>("earlierFile");
        QTest::addColumn<Entry>("change");
        QTest::newRow("first save makes the file")
            << false << Entry { QStringLiteral("网址"), QStringLiteral("开奖网址"), QStringLiteral("http://a.test") };
        QTest::newRow("changed value") << true
                                       << Entry { QStringLiteral("ForecastNormal"), QStringLiteral("组数"),
                                              QStringLiteral("7") };
        QTest::newRow("new key in a section")
            << true << Entry { QStringLiteral("网址"), QStringLiteral("福彩网址"), QStringLiteral("http://b.test") };
        QTest::newRow("new section") << true
                                     << Entry { QStringLiteral("设置I"), QStringLiteral("球33取值MAX"),
                                            QStringLiteral("33") };
        QTest::newRow("value Qt quotes") << true
                                         << Entry { QStringLiteral("ForecastFilter"), QStringLiteral("过滤"),
                                                QStringLiteral(" 01,02 ") };
        QTest::newRow("value Qt escapes")
            << true
            << Entry { QStringLiteral("ForecastFilter"), QStringLiteral("过滤"), QStringLiteral("\"甲\"\\\r\n乙\x01") };
    }

    // The same earlier file and the same change, once through Qt's own writer and once through
    // the store: the files agree byte for byte, and every earlier value reads back as Qt wrote it.
    void savedAsQtSavesIt()
    {
        QFETCH(bool, earlierFile);
        QFETCH(Entry, change);
        QTemporaryDir folder;
        const QString qtFile = folder.filePath(QStringLiteral("qt.ini"));
        const QString ours = settingsFilePath();
        if (earlierFile) {
            for (const Entry &entry : earlierSettings) {
                writeWithQt(qtFile, entry);
                writeWithQt(ours, entry);
            }
            QCOMPARE(readBytes(ours), readBytes(qtFile));
        }
        writeWithQt(qtFile, change);
        QVERIFY(writeStoredSetting(change.section, change.key, change.value));

        QCOMPARE(QString::fromUtf8(readBytes(ours)), QString::fromUtf8(readBytes(qtFile)));
        QCOMPARE(QFileInfo(ours).permissions(), QFileInfo(qtFile).permissions());
        QCOMPARE(readStoredSetting(change.section, change.key, QStringLiteral("none")), change.value);
        if (earlierFile) {
            QSettings qt(qtFile, QSettings::IniFormat);
            for (const Entry &entry : earlierSettings) {
                const QString key = entry.section + QLatin1Char('/') + entry.key;
                QCOMPARE(readStoredSetting(entry.section, entry.key, QStringLiteral("none")), qt.value(key).toString());
            }
        }
    }

    // Saves of the same size in quick succession: each reading gives the value just saved.
    void readingFollowsEverySave()
    {
        for (int i = 0; i < 300; ++i) {
            const QString value = QString::number(i % 10);
            QVERIFY(writeStoredSetting(QStringLiteral("ForecastBet"), QStringLiteral("组数"), value));
            QCOMPARE(readStoredSetting(QStringLiteral("ForecastBet"), QStringLiteral("组数"), QString()), value);
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_memoryFolder;
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
