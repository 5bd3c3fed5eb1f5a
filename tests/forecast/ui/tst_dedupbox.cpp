// 滤掉重复 of a group-list box: what the box and the user get from each outcome of the run,
// and the schema window the run saves. The rules of the run are tested in tst_dedup.
#include "forecast/ui/dedupbox.h"

#include "forecast/dedup.h"
#include "forecast/ui/fschema.h"
#include "messagerecorder.h"
#include "platform/appidentity.h"
#include "platform/gui/richtextbox.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString refused = QStringLiteral("号码格式不对！请重新预测或者修正！");
} // namespace

class TestDedupBox : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetTestHome(); }

    // The box gets the distinct groups, the user the counts; nothing is left in the program
    // folder.
    void replacesTheTextAndReportsTheCounts()
    {
        MessageRecorder messages;
        RichTextBox box;
        box.setText(QStringLiteral("01 02 03 04 05 06  09\r\n02 03 04 05 06 07  10\r\n01 02 03 04 05 06  09\r\n"));
        滤掉重复号码组(box);
        QCOMPARE(box.text(), QStringLiteral("01 02 03 04 05 06  09\r\n02 03 04 05 06 07  10"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().first, MessageKind::Information);
        QCOMPARE(messages.shown.first().second, QStringLiteral("过滤重复前：3 行记录；过滤重复后：2 行记录。"));
        QCOMPARE(QDir(App::programFolder()).entryList(QDir::Files), QStringList());
    }

    void refusedFormatKeepsTheText()
    {
        MessageRecorder messages;
        RichTextBox box;
        const QString text = QStringLiteral("01 02 03 04 05 06\r\n01 02 03 04 05 06  09\r\n");
        box.setText(text);
        滤掉重复号码组(box);
        QCOMPARE(box.text(), text);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().first, MessageKind::Critical);
        QCOMPARE(messages.shown.first().second, refused);
    }

    void unwritableProgramFolderKeepsTheText()
    {
        // A folder below a regular file cannot be made or written, not even by root.
        QTemporaryDir parent;
        const QString blocker = parent.filePath(QStringLiteral("file"));
        writeBytes(blocker, "x");
        const QByteArray home = qgetenv("KESTRAVA_HOME");
        qputenv("KESTRAVA_HOME", (blocker + QStringLiteral("/home")).toLocal8Bit());
        MessageRecorder messages;
        RichTextBox box;
        const QString text = QStringLiteral("01 02 03 04 05 06\r\n01 02 03 04 05 06\r\n");
        box.setText(text);
        滤掉重复号码组(box);
        qputenv("KESTRAVA_HOME", home);
        QCOMPARE(box.text(), text);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().first, MessageKind::Critical);
        QVERIFY(!messages.shown.first().second.isEmpty());
        QVERIFY(messages.shown.first().second != refused);
    }

    // The window whose box the run saves as Schema.ini: never shown, and its box saves the
    // whole template.
    void schemaWindowSavesTheTemplate()
    {
        fSchema window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Schema.ini"));
        QVERIFY(!window.isVisible());
        const QString path = homeFile(QStringLiteral("Schema.ini"));
        QVERIFY(window.RichTextBox1->saveFile(path));
        QCOMPARE(readBytes(path), SchemaIniTemplate().toUtf8());
    }
};

QTEST_MAIN(TestDedupBox)
#include "tst_dedupbox.moc"
