// Windows kept on their screen and kept open on Escape.
#include "platform/gui/windowhelpers.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

// Tests window placement at two levels: a table of rectangles for the arithmetic of fitWithin,
// then real dialogs that are shown and measured. fitWindowsOnScreen is called once on the
// application before the first test and covers the whole run, so the window tests call no
// placement function themselves. They set a geometry, show the window, wait until it is up and
// look at where it ended. keepOpenOnEscape is different: it is applied to one dialog at a time.
class TestWindowHelpers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fitWindowsOnScreen(*qApp); }
    void fitWithin_data();
    void fitWithin();
    void windowFitsAsItShows_data();
    void windowFitsAsItShows();
    void windowThatFitsStaysPut();
    void escapeKeepsTheDialog();
};

void TestWindowHelpers::fitWithin_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("available"); // a panel may take the top or the left of the screen
    QTest::addColumn<QRect>("fitted");

    const QRect screen(0, 0, 1280, 1024);
    const QRect belowPanel(0, 30, 1280, 994);
    const QRect rightOfPanel(64, 0, 1216, 1024);
    QTest::newRow("fits: unchanged") << QRect(100, 100, 640, 480) << QSize(200, 100) << screen
                                     << QRect(100, 100, 640, 480);
    // A default QSize() is -1 by -1, so a row that passes it puts no lower bound on the size.
    QTest::newRow("fits exactly") << screen << QSize() << screen << screen;
    // The frame would end at 1000 + 640 = 1640, past 1280, so x goes back to 1280 - 640 = 640. The
    // size already fits and is kept.
    QTest::newRow("past the right edge: moved in")
        << QRect(1000, 100, 640, 480) << QSize() << screen << QRect(640, 100, 640, 480);
    QTest::newRow("above and left: moved in")
        << QRect(-50, -20, 640, 480) << QSize() << belowPanel << QRect(0, 30, 640, 480);
    QTest::newRow("too wide: as wide as the area")
        << QRect(-80, 100, 1440, 900) << QSize(700, 300) << screen << QRect(0, 100, 1280, 900);
    QTest::newRow("too wide beside a panel")
        << QRect(-80, 100, 1440, 900) << QSize(700, 300) << rightOfPanel << QRect(64, 100, 1216, 900);
    QTest::newRow("too tall: as tall as the area")
        << QRect(100, 0, 640, 1200) << QSize() << belowPanel << QRect(100, 30, 640, 994);
    QTest::newRow("too large both ways") << QRect(-100, -100, 3000, 2000) << QSize(10, 10) << belowPanel << belowPanel;
    // The minimum wins over the area: 1440 is cut to 1300 and not to 1280. With x at 0 the 20
    // pixels too many hang over the right edge.
    QTest::newRow("minimum wider than the area: top left kept on it")
        << QRect(-80, 100, 1440, 900) << QSize(1300, 300) << screen << QRect(0, 100, 1300, 900);
}

void TestWindowHelpers::fitWithin()
{
    QFETCH(QRect, frame);
    QFETCH(QSize, minimum);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    // The :: is needed because the test slot of the same name hides the free function inside the
    // class.
    QCOMPARE(::fitWithin(frame, minimum, available), fitted);
}

void TestWindowHelpers::windowFitsAsItShows_data()
{
    QTest::addColumn<bool>("owned"); // a dialog is placed over its owner before it shows
    QTest::newRow("dialog over its owner") << true;
    QTest::newRow("window of its own") << false;
}

void TestWindowHelpers::windowFitsAsItShows()
{
    QFETCH(bool, owned);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.resize(available.size() / 2);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QDialog window(owned ? &owner : nullptr);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    // On an area of 1280 by 1024 this asks for 1920 by 1124, too large both ways.
    window.resize(available.width() * 3 / 2, available.height() + 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // frameGeometry() counts the title bar and borders, which must be on the screen too;
    // geometry() would leave them out.
    QVERIFY2(available.contains(window.frameGeometry()),
        qPrintable(QStringLiteral("%1,%2 %3x%4")
                       .arg(window.frameGeometry().x())
                       .arg(window.frameGeometry().y())
                       .arg(window.frameGeometry().width())
                       .arg(window.frameGeometry().height())));
    // Shrunk to the area, not to its smallest size.
    QVERIFY(window.frameGeometry().width() > available.width() * 9 / 10);
}

void TestWindowHelpers::windowThatFitsStaysPut()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog window;
    window.setGeometry(available.x() + 30, available.y() + 40, available.width() / 3, available.height() / 3);
    // Taken before show(), so a move or resize made while showing makes the comparison fail.
    const QRect placed = window.geometry();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), placed);
}

void TestWindowHelpers::escapeKeepsTheDialog()
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QLineEdit(&dialog);
    layout->addWidget(edit);
    keepOpenOnEscape(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    // A line edit does not use Escape, so the key goes on to the dialog, where QDialog by default
    // rejects and hides.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // Other keys still reach the controls.
    QTest::keyClicks(edit, QStringLiteral("07"));
    QCOMPARE(edit->text(), QStringLiteral("07"));
    // Holding back Escape must not block the ordinary way of closing.
    dialog.close();
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestWindowHelpers)
#include "tst_windowhelpers.moc"
