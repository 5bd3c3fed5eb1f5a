#include "platform/gui/richtextbox.h"

#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

class TestRichTextBox : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString path(const QString &name) const { return m_folder.filePath(name); }

private slots:
    // What the box holds is what it gives back and what it saves, byte for byte.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("final line break") << QStringLiteral("01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n");
        QTest::newRow("no final line break") << QStringLiteral("01 02 03 04 05 06\r\n07 08 09 10 11 12");
        QTest::newRow("two final line breaks") << QStringLiteral("a\r\n\r\n");
        QTest::newRow("blank lines between") << QStringLiteral("a\r\n\r\n\r\nb");
        QTest::newRow("line break only") << QStringLiteral("\r\n");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks and tabs kept") << QStringLiteral("  a \t\r\n \r\n");
        QTest::newRow("no-break space kept") << QStringLiteral("a\u00a0b\r\n");
        QTest::newRow("Chinese") << QStringLiteral("号码格式\r\n过滤");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        RichTextBox box;
        box.setText(text);
        QCOMPARE(box.text(), text);

        const QString file = path(QStringLiteral("box.txt"));
        QString error;
        QVERIFY2(box.saveFile(file, &error), qPrintable(error));
        QCOMPARE(readBytes(file), text.toUtf8());

        RichTextBox loaded;
        loaded.setText(QStringLiteral("old"));
        QVERIFY(loaded.loadFile(file, &error));
        QCOMPARE(loaded.text(), text);
    }

    // The editor keeps one kind of line break, so any other comes back as CR LF.
    void lineBreaksBecomeCrLf_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("held");
        QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("CR alone") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
        QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb") << QStringLiteral("a\r\n\r\nb");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\r\nb");
    }
    void lineBreaksBecomeCrLf()
    {
        QFETCH(QString, given);
        QFETCH(QString, held);
        RichTextBox box;
        box.setText(given);
        QCOMPARE(box.text(), held);

        const QString file = path(QStringLiteral("given.txt"));
        writeBytes(file, given.toUtf8());
        QVERIFY(box.loadFile(file));
        QCOMPARE(box.text(), held);
    }

    // A new text is a fresh start: no undo back to the old one, not modified, the cursor at
    // the start; edits after it can be undone again.
    void setTextStartsAfresh()
    {
        RichTextBox box;
        box.setText(QStringLiteral("old"));
        box.moveCursor(QTextCursor::End);
        box.insertPlainText(QStringLiteral(" typed"));
        QVERIFY(box.document()->isUndoAvailable());
        box.setText(QStringLiteral("a\r\nb"));
        QVERIFY(!box.document()->isUndoAvailable());
        QVERIFY(!box.document()->isModified());
        QCOMPARE(box.textCursor().position(), 0);
        QVERIFY(!box.textCursor().hasSelection());
        box.undo();
        QCOMPARE(box.text(), QStringLiteral("a\r\nb"));
        box.insertPlainText(QStringLiteral("x"));
        QCOMPARE(box.text(), QStringLiteral("xa\r\nb"));
        box.undo();
        QCOMPARE(box.text(), QStringLiteral("a\r\nb"));
    }

    void appendAtEndLeavesTheRestAlone()
    {
        RichTextBox box;
        box.setText(QStringLiteral("a\r\nb"));
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(1);
        box.setTextCursor(cursor);
        box.appendAtEnd(QStringLiteral("\r\nc\r\n"));
        QCOMPARE(box.text(), QStringLiteral("a\r\nb\r\nc\r\n"));
        QCOMPARE(box.textCursor().position(), 1);
    }

    void selectAllTextSelectsEverything()
    {
        RichTextBox box;
        box.setText(QStringLiteral("a\r\nbc"));
        box.selectAllText();
        QCOMPARE(box.textCursor().selectionStart(), 0);
        QCOMPARE(box.textCursor().selectionEnd(), 4);
    }

    void failedSaveKeepsTheOldFile()
    {
        const QString file = path(QStringLiteral("kept.txt"));
        writeBytes(file, "old\r\n");
        RichTextBox box;
        box.setText(QStringLiteral("new"));
        QString error;
        // A folder whose parent is a regular file cannot be written, even by root.
        QVERIFY(!box.saveFile(file + QStringLiteral("/sub/x.txt"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(file), QByteArray("old\r\n"));
    }

    // A file that is not UTF-8 is read in the Chinese Windows code page; saving back to it keeps
    // that code page, while any other file the box writes is UTF-8.
    void codePageFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("savedElsewhere");
        const QString text = QStringLiteral("号码\r\n01 02 03 04 05 06\r\n");
        QTest::newRow("GB18030") << QByteArray("\xba\xc5\xc2\xeb\r\n01 02 03 04 05 06\r\n") << text.toUtf8();
        QTest::newRow("UTF-8") << text.toUtf8() << text.toUtf8();
    }
    void codePageFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, savedElsewhere);
        const QString file = path(QStringLiteral("groups.txt"));
        writeBytes(file, bytes);
        RichTextBox box;
        QString error;
        QVERIFY2(box.loadFile(file, &error), qPrintable(error));
        QCOMPARE(box.text(), QStringLiteral("号码\r\n01 02 03 04 05 06\r\n"));

        QVERIFY(box.saveFile(file));
        QCOMPARE(readBytes(file), bytes);
        // The same file by another spelling of its path is still the file that was read.
        QVERIFY(box.saveFile(m_folder.path() + QStringLiteral("/./groups.txt")));
        QCOMPARE(readBytes(file), bytes);
        QVERIFY(box.saveFile(path(QStringLiteral("other.txt"))));
        QCOMPARE(readBytes(path(QStringLiteral("other.txt"))), savedElsewhere);

        RichTextBox fresh;
        fresh.setText(box.text());
        QVERIFY(fresh.saveFile(file));
        QCOMPARE(readBytes(file), savedElsewhere);
    }

    void failedLoadKeepsTheText_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("not text") << QByteArray("a\0b", 3);
        // Neither UTF-8 nor GB18030.
        QTest::newRow("lead byte cut off") << QByteArray("01 02\r\n\xba");
        QTest::newRow("byte no code page uses") << QByteArray("01 \xff 02");
    }
    void failedLoadKeepsTheText()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("load.txt"));
        QFile::remove(file);
        if (!bytes.isEmpty())
            writeBytes(file, bytes);
        RichTextBox box;
        box.setText(QStringLiteral("kept\r\n"));
        QString error;
        QVERIFY(!box.loadFile(file, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(box.text(), QStringLiteral("kept\r\n"));
    }
};

QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
