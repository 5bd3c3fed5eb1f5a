/*
 * Checks three parsers that work on plain strings: for a connection string, for one ColN value of
 * Schema.ini, and for the layout of one table file out of a whole Schema.ini text. Each test turns
 * what the parser filled in, or its error, into a single line of text and hands it to
 * compareOutcome(), which wants a success to match in full and a refusal to contain the expected
 * words. The header and format that come out of a connection string are of the same type that
 * tableLayout() takes as its defaults, so the first parser feeds the last. No file or database is
 * touched.
 */
#include "platform/textschema.h"

#include <QtTest>

using namespace TextDb;

namespace {
// Ends with a semicolon so that a row can append its next pair directly.
const QString jet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;");

// The switch has no default, so a compiler can warn when a kind is added. Such a kind would give
// an empty name here and fail the comparison.
QString kindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text:
        return QStringLiteral("text");
    case ValueKind::Integer:
        return QStringLiteral("integer");
    case ValueKind::Real:
        return QStringLiteral("real");
    }
    return QString();
}

// A text column FN1 of width 17 reads "FN1:text:17". Name and kind go in through one arg() call,
// so a percent sign in the name cannot take the place of the kind.
QString columnText(const Column &column)
{
    return QStringLiteral("%1:%2:%3").arg(column.name, kindName(column.kind)).arg(column.width);
}

// "hdr=0 ansi | A:text:2, B:integer:4"
QString layoutText(const TableLayout &layout)
{
    QStringList columns;
    for (const Column &column : layout.columns)
        columns.append(columnText(column));
    // Any encoding but UTF-8 is written as "ansi", so that word in an expected text means no more
    // than "not UTF-8".
    return QStringLiteral("hdr=%1 %2 | %3")
        .arg(int(layout.header))
        .arg(layout.encoding == QStringConverter::Utf8 ? QStringLiteral("utf8") : QStringLiteral("ansi"))
        .arg(columns.join(QStringLiteral(", ")));
}

// A result in full, or for a refusal a part of its words.
void compareOutcome(const QString &result, const QString &expected)
{
    // The prefix has to be there and the remaining words may stand anywhere in the message. A row
    // that expects a success therefore fails with the parser's own error shown, as the refusal is
    // compared in full with the wanted text. A failed check returns only from this function, which
    // is enough because the tests call it last.
    const QString refused = QStringLiteral("refused: ");
    if (expected.startsWith(refused))
        QVERIFY2(result.startsWith(refused) && result.contains(expected.mid(refused.size())), qPrintable(result));
    else
        QCOMPARE(result, expected);
}
} // namespace

class TestTextSchema : public QObject
{
    Q_OBJECT

private slots:
    // expected: "folder|header|format", or a part of the refusal's words after "refused: ".
    void connection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // The outer quotes keep the semicolons of the extended properties from ending the value.
        // Inside, HDR=No becomes 0 and FMT is kept as written.
        QTest::newRow("the text the duplicate removal gives")
            << jet + "Data Source=/d;Extended Properties=\"text;HDR=No;FMT=FixedLength\""
            << "/d|0|FixedLength";
        // HDR and FMT are both left out: the header then counts as off, and the format stays
        // empty, which is why the expected text ends with a bar.
        QTest::newRow("keys and provider in any case, blanks around")
            << " provider = microsoft.jet.oledb.4.0 ; DATA SOURCE = /d ; extended properties = TEXT "
            << "/d|0|";
        QTest::newRow("empty items between pairs") << ";;" + jet + ";;Data Source=/d;;Extended Properties=text;;"
                                                   << "/d|0|";
        // The two keys differ in letter case and still count as one, so /b takes the place of /a.
        QTest::newRow("a later key replaces an earlier one")
            << jet + "Data Source=/a;Extended Properties=text;data source=/b"
            << "/b|0|";
        // Quoted values hold what would end or trim a plain one.
        QTest::newRow("semicolon in double quotes") << jet + "Data Source=\"/a;b\";Extended Properties=text"
                                                    << "/a;b|0|";
        QTest::newRow("semicolon in single quotes") << jet + "Data Source='/a;b';Extended Properties=text"
                                                    << "/a;b|0|";
        // Two quotes in a row inside a quoted value do not close it; "/a""b" reads as /a"b.
        QTest::newRow("doubled quote stands for one") << jet + "Data Source=\"/a\"\"b\";Extended Properties=text"
                                                      << "/a\"b|0|";
        // Blanks within the quotes belong to the folder, while the one between the closing quote
        // and the semicolon is ignored.
        QTest::newRow("blanks inside quotes kept") << jet + "Data Source=\" /d \" ;Extended Properties=text"
                                                   << " /d |0|";
        QTest::newRow("other quote inside quotes") << jet + "Data Source=\"/a'b\";Extended Properties=text"
                                                   << "/a'b|0|";
        // The extended properties: the kind of files, then HDR and FMT.
        QTest::newRow("HDR Yes") << jet + "Data Source=/d;Extended Properties=\"text;HDR=Yes\""
                                 << "/d|1|";
        QTest::newRow("HDR 1") << jet + "Data Source=/d;Extended Properties=\"text; hdr = 1 \""
                               << "/d|1|";
        // The parser does not judge the format. It passes "Delimited" on, and tableLayout()
        // refuses it unless the table's section names a format that can be read.
        QTest::newRow("other format kept for the table to refuse")
            << jet + "Data Source=/d;Extended Properties=\"text;FMT=Delimited\""
            << "/d|0|Delimited";
        // The items are read from left to right, and each one without an equals sign sets the kind
        // anew. The same two in the other order are refused further down.
        QTest::newRow("the last kind named counts") << jet + "Data Source=/d;Extended Properties=\"Excel 8.0;text\""
                                                    << "/d|0|";

        // The quote runs on to the end of the text and takes the extended properties with it, so
        // the whole text counts as malformed instead of lacking a key.
        QTest::newRow("unclosed quote") << jet + "Data Source=\"/d;Extended Properties=text"
                                        << "refused: 连接字符串的格式不对";
        QTest::newRow("text after the closing quote") << jet + "Data Source=\"/d\"x;Extended Properties=text"
                                                      << "refused: 连接字符串的格式不对";
        // Inside the extended properties a bare "text" names the kind of files; at the outer level
        // the same word is an error.
        QTest::newRow("item without a key") << jet + "Data Source=/d;text"
                                            << "refused: 连接字符串的格式不对";
        QTest::newRow("empty key") << jet + "=/d;Extended Properties=text"
                                   << "refused: 连接字符串的格式不对";
        // A missing provider is reported like an unknown one, with nothing between the quotation
        // marks.
        QTest::newRow("no provider") << "Data Source=/d;Extended Properties=text"
                                     << "refused: 未找到提供程序“”";
        QTest::newRow("other provider") << "Provider=SQLOLEDB;Data Source=/d;Extended Properties=text"
                                        << "refused: 未找到提供程序“SQLOLEDB”";
        // Leaving the properties out gives the same refusal as naming another kind of file, so
        // text is never assumed.
        QTest::newRow("no extended properties") << jet + "Data Source=/d"
                                                << "refused: 找不到可安装的 ISAM";
        QTest::newRow("not text files") << jet + "Data Source=/d;Extended Properties=\"Excel 8.0\""
                                        << "refused: 找不到可安装的 ISAM";
        QTest::newRow("text, then another kind") << jet + "Data Source=/d;Extended Properties=\"text;Excel 8.0\""
                                                 << "refused: 找不到可安装的 ISAM";
        QTest::newRow("bad HDR") << jet + "Data Source=/d;Extended Properties=\"text;HDR=maybe\""
                                 << "refused: 扩展属性 HDR 的值“maybe”";
        QTest::newRow("no data source") << jet + "Extended Properties=text"
                                        << "refused: 不是一个有效的路径";
        // An unquoted value is trimmed, so a single blank is as good as no folder.
        QTest::newRow("empty data source") << jet + "Data Source= ;Extended Properties=text"
                                           << "refused: 不是一个有效的路径";
    }
    void connection()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ConnectionSettings settings;
        QString error;
        // The settings are read only after a true result; on a refusal the error is the one thing
        // looked at.
        const QString result = parseConnection(text, &settings, &error)
            ? QStringLiteral("%1|%2|%3").arg(settings.folder).arg(int(settings.header)).arg(settings.format)
            : QStringLiteral("refused: ") + error;
        compareOutcome(result, expected);
    }

    // One ColN value of Schema.ini; expected as "name:kind:width" or "refused: " and a part of
    // the words.
    void column_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QString>("expected");

        // The plain form: a name, a type, then the word Width and its number.
        QTest::newRow("the column the duplicate removal writes") << "FN1 Char Width 17"
                                                                 << "FN1:text:17";
        QTest::newRow("tabs and several blanks") << "FN1\tChar \t Width\t17"
                                                 << "FN1:text:17";
        QTest::newRow("type and width in any case") << "FN1 CHAR width 17"
                                                    << "FN1:text:17";
        QTest::newRow("name in double quotes") << "\"Count of it\" Integer Width 4"
                                               << "Count of it:integer:4";
        // The closing quote ends the name by itself, so the type may follow at once.
        QTest::newRow("no blank after the quoted name") << "\"A\"Long Width 4"
                                                        << "A:integer:4";
        // What follows a complete width is passed over, unless it is another Width, as in the next
        // row.
        QTest::newRow("words after the width") << "FN1 Char Width 5 Justify"
                                               << "FN1:text:5";
        QTest::newRow("the last width counts") << "FN1 Char Width 5 Width 7"
                                               << "FN1:text:7";
        // Dates are not converted: the ten characters come back as they stand in the file.
        QTest::newRow("a date reads as text") << "D DateTime Width 10"
                                              << "D:text:10";
        QTest::newRow("currency reads as a real number") << "P Currency Width 8"
                                                         << "P:real:8";
        QTest::newRow("short reads as a whole number") << "N short Width 2"
                                                       << "N:integer:2";

        // A name without a type, with or without quotes, and an empty name share one refusal,
        // because a column needs both parts.
        QTest::newRow("name only") << "FN1"
                                   << "refused: 没有写明名称和类型";
        QTest::newRow("quoted name only") << "\"A B\""
                                          << "refused: 没有写明名称和类型";
        QTest::newRow("empty quoted name") << "\"\" Char Width 3"
                                           << "refused: 没有写明名称和类型";
        // This has a message of its own: with no closing quote, the end of the name cannot be
        // told.
        QTest::newRow("unclosed quote") << "\"A B Char Width 3"
                                        << "refused: 少了一个引号";
        // The message repeats the type as written, which lets the user find the word in
        // Schema.ini.
        QTest::newRow("unknown type") << "FN1 Blob Width 3"
                                      << "refused: 类型“Blob”无法识别";
        QTest::newRow("no width") << "FN1 Char"
                                  << "refused: 没有有效的宽度";
        QTest::newRow("width without a number") << "FN1 Char Width"
                                                << "refused: 没有有效的宽度";
        // A number alone is not taken for a width; the word Width has to come before it.
        QTest::newRow("number without Width") << "FN1 Char 17"
                                              << "refused: 没有有效的宽度";
        // A width has to be a whole number above zero. This row and the next two cover zero, a
        // sign and a fraction, and each gets the same refusal as a width left out.
        QTest::newRow("zero width") << "FN1 Char Width 0"
                                    << "refused: 没有有效的宽度";
        QTest::newRow("negative width") << "FN1 Char Width -3"
                                        << "refused: 没有有效的宽度";
        QTest::newRow("fractional width") << "FN1 Char Width 3.5"
                                          << "refused: 没有有效的宽度";
        // The valid 5 does not rescue the column: the last Width counts even when it cannot be
        // read.
        QTest::newRow("a bad last width") << "FN1 Char Width 5 Width x"
                                          << "refused: 没有有效的宽度";
    }
    void column()
    {
        QFETCH(QString, spec);
        QFETCH(QString, expected);
        Column parsed;
        QString error;
        const QString result
            = parseColumn(spec, &parsed, &error) ? columnText(parsed) : QStringLiteral("refused: ") + error;
        compareOutcome(result, expected);
    }

    // The layout of "t.txt" (unless named otherwise) from a Schema.ini text and the
    // connection's defaults.
    void layout_data()
    {
        // Each row gives the whole Schema.ini text, the table to look for, and the header and
        // format that the connection would hand over.
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("defaultHeader");
        QTest::addColumn<QString>("defaultFormat");
        QTest::addColumn<QString>("expected");

        const QString fixed = QStringLiteral("FixedLength");
        const QString t = QStringLiteral("t.txt");
        // One file name is nearly the start of the other, so the whole name has to match: the
        // second section gives width 21 where the first would give 17.
        QTest::newRow("the schema the duplicate removal writes")
            << "[s123456.txt]\r\nFormat=FixedLength\r\nColNameHeader=False\r\nMaxScanRows=0\r\n"
               "Col1=FN1 Char Width 17\r\nCharacterSet=ANSI\r\n\r\n[s1234567.txt]\r\nFormat=FixedLength\r\n"
               "Col1=FN1 Char Width 21\r\n"
            << "s1234567.txt" << false << fixed << "hdr=0 ansi | FN1:text:21";
        // Sections and keys are found whatever their letter case and blanks.
        QTest::newRow("section and keys in capitals") << "[T.TXT]\r\nFORMAT=fixedlength\r\nCOL1=A Char Width 2\r\n"
                                                      << t << false << fixed << "hdr=0 ansi | A:text:2";
        QTest::newRow("file name in capitals") << "[t.txt]\r\nCol1=A Char Width 2\r\n"
                                               << "T.TXT" << false << fixed << "hdr=0 ansi | A:text:2";
        // The connection names no format here, so the row passes only if " Format = FixedLength "
        // is found and trimmed.
        QTest::newRow("blanks around names and values")
            << " [ t.txt ] \r\n Format = FixedLength \r\n\tCol1 =\tA Char Width 2 \r\n"
            << t << false << QString() << "hdr=0 ansi | A:text:2";
        QTest::newRow("LF line ends") << "[t.txt]\nCol1=A Char Width 2\n"
                                      << t << false << fixed << "hdr=0 ansi | A:text:2";
        // Four things have to be passed over before A is found: a Col1 above the first section,
        // the lines that start with a semicolon, a line without an equals sign, and one with
        // nothing before it.
        QTest::newRow("comments, keys before any section, lines without a key")
            << "Col1=X Char Width 9\r\n; Col1=Y Char Width 9\r\n[t.txt]\r\n;Col1=Z Char Width 9\r\nnonsense\r\n"
               "=Char\r\nCol1=A Char Width 2\r\n"
            << t << false << fixed << "hdr=0 ansi | A:text:2";
        // The section goes on after another one, and its name differs in letter case. Col2 has to
        // come from the second part, B, and not from u.txt in between.
        QTest::newRow("a section named twice is one")
            << "[t.txt]\r\nCol1=A Char Width 2\r\n[u.txt]\r\nCol2=U Char Width 9\r\n[T.txt]\r\nCol2=B Long Width 3\r\n"
            << t << false << fixed << "hdr=0 ansi | A:text:2, B:integer:3";
        QTest::newRow("a later key replaces an earlier one")
            << "[t.txt]\r\nCol1=A Char Width 2\r\ncol1=B Char Width 4\r\n"
            << t << false << fixed << "hdr=0 ansi | B:text:4";
        // Columns are looked up as Col1, Col2 and so on until one is missing. Without Col2 the
        // search stops, so C is left out without an error.
        QTest::newRow("columns end at the first gap") << "[t.txt]\r\nCol1=A Char Width 2\r\nCol3=C Char Width 2\r\n"
                                                      << t << false << fixed << "hdr=0 ansi | A:text:2";
        // The section overrides the connection's defaults.
        QTest::newRow("format from the connection") << "[t.txt]\r\nCol1=A Char Width 2\r\n"
                                                    << t << false << fixed << "hdr=0 ansi | A:text:2";
        // "Delimited" alone would be refused, so the result shows that the section's own format
        // was used.
        QTest::newRow("section's format over the connection's")
            << "[t.txt]\r\nFormat=FixedLength\r\nCol1=A Char Width 2\r\n"
            << t << false << "Delimited"
            << "hdr=0 ansi | A:text:2";
        QTest::newRow("header from the connection") << "[t.txt]\r\nCol1=A Char Width 2\r\n"
                                                    << t << true << fixed << "hdr=1 ansi | A:text:2";
        // The default is true and the section says False: a key that is present wins even when it
        // turns something off.
        QTest::newRow("section's header over the connection's")
            << "[t.txt]\r\nColNameHeader=False\r\nCol1=A Char Width 2\r\n"
            << t << true << fixed << "hdr=0 ansi | A:text:2";
        QTest::newRow("header Yes") << "[t.txt]\r\nColNameHeader=yes\r\nCol1=A Char Width 2\r\n"
                                    << t << false << fixed << "hdr=1 ansi | A:text:2";
        // OEM is accepted as another word for the ANSI reading and gets no encoding of its own.
        QTest::newRow("OEM reads as ANSI") << "[t.txt]\r\nCharacterSet=OEM\r\nCol1=A Char Width 2\r\n"
                                           << t << false << fixed << "hdr=0 ansi | A:text:2";
        QTest::newRow("code page 65001") << "[t.txt]\r\nCharacterSet=65001\r\nCol1=A Char Width 2\r\n"
                                         << t << false << fixed << "hdr=0 utf8 | A:text:2";
        QTest::newRow("UTF-8 by name") << "[t.txt]\r\nCharacterSet=utf-8\r\nCol1=A Char Width 2\r\n"
                                       << t << false << fixed << "hdr=0 utf8 | A:text:2";

        // The message names the table file, since one Schema.ini can describe several.
        QTest::newRow("empty Schema.ini")
            << QString() << t << false << fixed << "refused: Schema.ini 中没有表文件“t.txt”";
        QTest::newRow("no section for the file") << "[other.txt]\r\nCol1=A Char Width 2\r\n"
                                                 << t << false << fixed << "refused: Schema.ini 中没有表文件";
        // A line with words after the bracket does not open a section, so the Col1 below it
        // belongs to no table.
        QTest::newRow("section header with words after it")
            << "[t.txt] tables\r\nCol1=A Char Width 2\r\n"
            << t << false << fixed << "refused: Schema.ini 中没有表文件";
        // The format is never guessed: if neither the section nor the connection names one, the
        // table is refused, even though its column is complete.
        QTest::newRow("no format anywhere") << "[t.txt]\r\nCol1=A Char Width 2\r\n"
                                            << t << false << QString() << "refused: 格式“”无法读取";
        QTest::newRow("delimited") << "[t.txt]\r\nFormat=Delimited(;)\r\nCol1=A Char Width 2\r\n"
                                   << t << false << fixed << "refused: 格式“Delimited(;)”无法读取";
        QTest::newRow("bad ColNameHeader")
            << "[t.txt]\r\nColNameHeader=maybe\r\nCol1=A Char Width 2\r\n"
            << t << false << fixed << "refused: Schema.ini 中表文件“t.txt”的 ColNameHeader";
        // A character set that is not known is refused; falling back to ANSI could give wrong
        // characters without a word.
        QTest::newRow("Chinese code page by number")
            << "[t.txt]\r\nCharacterSet=936\r\nCol1=A Char Width 2\r\n"
            << t << false << fixed << "refused: Schema.ini 中表文件“t.txt”的字符集“936”无法识别";
        QTest::newRow("no columns") << "[t.txt]\r\nFormat=FixedLength\r\n"
                                    << t << false << fixed << "refused: Schema.ini 中表文件“t.txt”的一节没有列";
        // With no Col1 the search ends at once, so a lone Col2 is the same as no columns at all.
        QTest::newRow("columns start at Col1")
            << "[t.txt]\r\nCol2=A Char Width 2\r\n"
            << t << false << fixed << "refused: Schema.ini 中表文件“t.txt”的一节没有列";
        // The good first column is not used alone. Leaving out B without a word would hide part of
        // each line, and the message names the column at fault.
        QTest::newRow("one bad column refuses the table")
            << "[t.txt]\r\nCol1=A Char Width 2\r\nCol2=B Char Width 0\r\n"
            << t << false << fixed << "refused: Schema.ini 中的定长列“B”没有有效的宽度";
    }
    void layout()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fileName);
        QFETCH(bool, defaultHeader);
        QFETCH(QString, defaultFormat);
        QFETCH(QString, expected);
        ConnectionSettings defaults;
        // No expected text shows the folder. Header and format are the defaults that the rows
        // vary.
        defaults.folder = QStringLiteral("/d");
        defaults.header = defaultHeader;
        defaults.format = defaultFormat;
        TableLayout parsed;
        QString error;
        // The Schema.ini text is passed in directly, so the layout rules are tested apart from
        // finding and reading the file.
        const QString result = tableLayout(ini, fileName, defaults, &parsed, &error)
            ? layoutText(parsed)
            : QStringLiteral("refused: ") + error;
        compareOutcome(result, expected);
    }
};

// No application object is made, as the tests only parse strings; the tests that open queries run
// with a QCoreApplication.
QTEST_APPLESS_MAIN(TestTextSchema)
#include "tst_textschema.moc"
