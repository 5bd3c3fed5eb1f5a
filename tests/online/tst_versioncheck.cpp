// The new-version check's reading of the version file, against this program's 2.4.303.
#include "online/versioncheck.h"
#include "platform/appidentity.h"

#include <QTest>

// Checks that a version text becomes one comparable number, major times 10000000 plus minor times
// 10000 plus revision, and that a text counts as newer when its number exceeds the program's own.
// Malformed or overflowing texts have to count as not newer. The length test on a fetched body and
// the building of the two addresses are checked by themselves.
class TestVersionCheck : public QObject
{
    Q_OBJECT
private slots:
    void ownVersion();
    void newer_data();
    void newer();
    void usableBody_data();
    void usableBody();
    void addresses();
};

void TestVersionCheck::ownVersion()
{
    QCOMPARE(App::versionMajor(), 2);
    QCOMPARE(App::versionMinor(), 4);
    QCOMPARE(App::versionRevision(), 303);
    // 2 * 10000000 + 4 * 10000 + 303 gives 20040303. A changed program version moves this number
    // and the border that the rows of newer_data() lie around.
    QCOMPARE(ownVersionWeight(), qint64(20040303));
    QCOMPARE(versionWeight("2.1000.0"), versionWeight("3.0.0"));
    QCOMPARE(versionWeight("2.4.303"), std::optional<qint64>(20040303));
}

void TestVersionCheck::newer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("newer");
    // against 2.4.303
    QTest::newRow("next revision") << "2.4.304" << true;
    QTest::newRow("two revisions on") << "2.4.305" << true;
    QTest::newRow("same") << "2.4.303" << false;
    QTest::newRow("older") << "2.4.302" << false;
    QTest::newRow("next major") << "3.0.0" << true;
    QTest::newRow("eight characters") << "9.9.9999" << true;
    // a minor of 1000 reaches into the major's weight
    QTest::newRow("minor 1000 equals next major") << "2.1000.0" << true;
    // not three numbers: nothing
    QTest::newRow("two parts") << "2.4" << false;
    QTest::newRow("four parts") << "2.4.303.1" << false;
    QTest::newRow("empty part") << "2..3" << false;
    QTest::newRow("letter") << "2.4.30a" << false;
    QTest::newRow("blank part") << "3. .0" << false;
    QTest::newRow("decimal point in a part") << "3,5.0.0" << false;
    // what the numeric test allows
    QTest::newRow("blanks around parts") << " 3 . 0 . 0 " << true;
    // 3 * 10000000 - 1 * 10000 + 0 is 29990000, still above 20040303.
    QTest::newRow("signs") << "+3.-1.+0" << true;
    QTest::newRow("trailing line break") << "2.4.304\r\n" << true;
    QTest::newRow("line break inside") << "2.4\n.304" << false;
    // too large for the number type: a non-number, not a wrap-around
    QTest::newRow("part beyond 64 bits") << "99999999999999999999.0.0" << false;
    QTest::newRow("weight beyond 64 bits") << "999999999999999.0.0" << false;
    QTest::newRow("negative weight") << "-999999999999999.0.0" << false;
    // 922337203686 * 10000000 alone exceeds the 64-bit maximum by 5224193. The minor takes
    // 10000000 off again, so the sum fits and has to be compared as a number.
    QTest::newRow("products beyond 64 bits, weight within") << "922337203686.-1000.0" << true;
}

void TestVersionCheck::newer()
{
    QFETCH(QString, text);
    QFETCH(bool, newer);
    QCOMPARE(isNewerVersion(text), newer);
}

void TestVersionCheck::usableBody_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("usable");
    QTest::newRow("empty") << "" << false;
    // 2 + 1 + 2 + 1 + 4 characters: the longest body accepted here, one short of the refused row
    // below.
    QTest::newRow("ten characters") << "10.10.1000" << true;
    QTest::newRow("eleven characters") << "10.10.10000" << false;
}

void TestVersionCheck::usableBody()
{
    QFETCH(QString, body);
    QFETCH(bool, usable);
    QCOMPARE(versionTextUsable(body), usable);
}

void TestVersionCheck::addresses()
{
    QCOMPARE(versionFileUrl("http://example.test/"), QStringLiteral("http://example.test/kestrava/newver.txt"));
    QCOMPARE(downloadPageUrl("http://example.test/"), QStringLiteral("http://example.test/kestrava/"));
    // Without a base address there is nothing to append to, so both results are empty.
    QCOMPARE(versionFileUrl(QString()), QString());
    QCOMPARE(downloadPageUrl(QString()), QString());
}

QTEST_APPLESS_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
