// The export to the word processor: the real LibreOffice writes a Word 97 document of the
// box's text; without one on PATH one message says so.
#include "common/drawlist.h"
#include "forecast/ui/forecastnormal.h"
#include "messagerecorder.h"
#include "platform/appidentity.h"
#include "platform/gui/richtextbox.h"
#include "platform/wordexport.h"
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// The document's text as LibreOffice reads it back, lines ended by LF.
QString textOfDocument(const QString &path)
{
    QTemporaryDir profile;
    QProcess process;
    process.start(wordProcessorProgram(),
        { QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--cat"), path });
    if (!process.waitForFinished(120000))
        return QStringLiteral("<no answer>");
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // --cat ends each paragraph with a line break and then the whole output with one more.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}
} // namespace

class TestWordExport : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestHome(); }
    void cleanup() { setWordShowHandler({}); }

    void exportWritesWordDocument();
    void messageWithoutWordProcessor();
    void documentOpenInWriterShowsTheNewText();
};

void TestWordExport::exportWritesWordDocument()
{
    if (wordProcessorProgram().isEmpty())
        QSKIP("LibreOffice is not installed");
    QStringList shown;
    setWordShowHandler([&](const QString &path) { shown.append(path); });
    // An older document of that name is replaced.
    writeBytes(homeFile("PrintTemp.doc"), "old");

    DrawList list;
    ForecastNormal window(list, nullptr);
    window.show();
    // The double blank before a blue, blanks at either end, XML's own characters and
    // Chinese must all survive.
    const QString box = QStringLiteral("01 05 12 20 28 33  07\r\n02 06 13 21 29 32\r\n  <&> 中文 \r\n");
    window.RichTextBox1->setText(box);

    QTest::mouseClick(window.Command4, Qt::LeftButton);

    const QString doc = App::programFile(QStringLiteral("PrintTemp.doc"));
    QCOMPARE(shown, QStringList { doc });
    const QByteArray bytes = readBytes(doc);
    QVERIFY(bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))); // an OLE2 compound file
    QVERIFY(bytes.contains(QByteArray("A\0r\0i\0a\0l\0", 10))); // the font's name
    // The box's text and the CR LF inserted after it, each line a paragraph that ends
    // with its own break: the box's three lines, the empty one the added CR LF ends and
    // the document's last.
    QCOMPARE(textOfDocument(doc), QStringLiteral("01 05 12 20 28 33  07\n02 06 13 21 29 32\n  <&> 中文 \n\n\n"));
    QCOMPARE(window.RichTextBox1->text(), box);
    QVERIFY(window.Command4->isEnabled());
}

void TestWordExport::messageWithoutWordProcessor()
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    bool shown = false;
    setWordShowHandler([&](const QString &) { shown = true; });
    MessageRecorder messages;

    DrawList list;
    ForecastNormal window(list, nullptr);
    window.show();
    window.RichTextBox1->setText(QStringLiteral("01 05 12 20 28 33\r\n"));
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    qputenv("PATH", path);

    QVERIFY(!shown);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().first, MessageKind::Critical);
    QVERIFY(messages.lastText().contains(QStringLiteral("没有找到字处理程序")));
    QCOMPARE(window.RichTextBox1->text(), QStringLiteral("01 05 12 20 28 33\r\n"));
    QVERIFY(window.Command4->isEnabled());
    QVERIFY(!QFile::exists(App::programFile(QStringLiteral("PrintTemp.doc"))));
}

void TestWordExport::documentOpenInWriterShowsTheNewText()
{
    const QString doc = homeFile("PrintTemp.doc");
    QCOMPARE(wordShowArguments(doc), QStringList { doc });
    // Writer keeps this beside a document it has open, and would show the old text again.
    writeBytes(homeFile(".~lock.PrintTemp.doc#"), "owner");
    QCOMPARE(wordShowArguments(doc), (QStringList { QStringLiteral("-n"), doc }));
}

QTEST_MAIN(TestWordExport)
#include "tst_wordexport.moc"
