/*
 * Removes repeated lines from a list of number groups by letting a database driver run a distinct
 * query over a text file. removeDuplicateGroups picks the table name from the mean line length,
 * has the two callbacks write table and schema, queries, gathers the rows and deletes both files.
 * The schema template must hold a section for each table name used, with a column FN1 for the
 * query. The outcome carries the new text and line counts, and its message function words them for
 * the user.
 */
#include "forecast/dedup.h"

#include "common/textutil.h"
#include "platform/appidentity.h"
#include "platform/textdb.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {
const QString crlf = QStringLiteral("\r\n");

// Counts separators plus one, so a trailing CR LF would count as one more line; callers chop it
// first.
int lineCount(QStringView text)
{
    return text.isEmpty() ? 0 : int(text.count(crlf) + 1);
}

// A connection text value that holds ";", a quote or outer blanks or tabs would change the
// meaning of the rest of the text, or lose those blanks; in double quotes it stays one value.
QString connectionValue(const QString &value)
{
    const auto outer = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'')
        && (value.isEmpty() || (!outer(value.front()) && !outer(value.back()))))
        return value;
    QString quoted = value;
    // Inside double quotes a quote is written twice: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
} // namespace

// Walks the text from separator to separator and averages what is left of each line after
// trimming. Lines of 17 and 21 characters give 19; blank lines count neither in the sum nor in the
// divisor.
float 平均行长度(QStringView text)
{
    qint64 total = 0;
    qint64 count = 0;
    qsizetype start = 0;
    // The test is <= so that the piece after the last separator is visited too. The loop ends
    // because start moves past the end of the text by the separator's length.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(crlf, start);
        if (end < 0)
            end = text.size();
        qsizetype first = start;
        qsizetype last = end;
        while (first < last && text[first] == u' ')
            ++first;
        while (last > first && text[last - 1] == u' ')
            --last;
        if (last > first) {
            total += last - first;
            ++count;
        }
        start = end + crlf.size();
    }
    return count == 0 ? 0.0f : float(double(total) / double(count));
}

// Joins fixed lines into the schema text, built once and then reused. The widths must match the
// group text: 2 + 5 × 3 = 17 for six numbers, and 4 more for the seventh make 21. A section's name
// is the file name it describes, so renaming a table in removeDuplicateGroups means renaming it
// here.
QString SchemaIniTemplate()
{
    // One line of the file to a line here.
    // clang-format off
    static const QStringList lines = {
        QStringLiteral("[customers.txt]"),
        QStringLiteral("Format=TabDelimited"),
        QStringLiteral("ColNameHeader=True"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral(";MaxScanRows 是驱动为判断各列的类型而扫描的行数。"),
        QStringLiteral(";设为 0 时扫描整个文件。"),
        QStringLiteral(";用 Col1、Col2…… 写明了各列时，就不必再扫描。"),
        QStringLiteral("[orders.txt]"),
        QStringLiteral("Format=Delimited(;)"),
        QStringLiteral("ColNameHeader=True"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[invoices.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("Col1=CustomerNumber Text Width 15"),
        QStringLiteral("Col2=InvoiceNumber Text Width 15"),
        QStringLiteral("Col3=Description Text Width 40"),
        QStringLiteral("Col4=Amount Currency Width 20"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[d123456.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("Col1=FN1 Char Width 2"),
        QStringLiteral("Col2=FN2 Char Width 3"),
        QStringLiteral("Col3=FN3 Char Width 3"),
        QStringLiteral("Col4=FN4 Char Width 3"),
        QStringLiteral("Col5=FN5 Char Width 3"),
        QStringLiteral("Col6=FN6 Char Width 3"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[s123456.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("Col1=FN1 Char Width 17"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[d1234567.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("Col1=FN1 Char Width 2"),
        QStringLiteral("Col2=FN2 Char Width 3"),
        QStringLiteral("Col3=FN3 Char Width 3"),
        QStringLiteral("Col4=FN4 Char Width 3"),
        QStringLiteral("Col5=FN5 Char Width 3"),
        QStringLiteral("Col6=FN6 Char Width 3"),
        QStringLiteral("Col7=FN7 Char Width 4"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[s1234567.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("Col1=FN1 Char Width 21"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QString(), // every line, the last empty one too, ends with CR LF
    };
    // clang-format on
    static const QString text = lines.join(QStringLiteral("\r\n"));
    return text;
}

// Refused and Failed return their text at once; Done leaves the switch for the sentence with the
// two counts.
QString DedupOutcome::message() const
{
    switch (kind) {
    case Kind::Refused:
        return QStringLiteral("号码格式不对！请重新预测或者修正！");
    case Kind::Failed:
        return error;
    case Kind::Done:
        break;
    }
    return QStringLiteral("过滤重复前：") + QString::number(linesBefore) + QStringLiteral(" 行记录；过滤重复后：")
        + QString::number(linesAfter) + QStringLiteral(" 行记录。");
}

DedupOutcome removeDuplicateGroups(
    const QString &boxText, const PlainTextSave &saveTable, const PlainTextSave &saveSchema)
{
    // Starts out as Refused, so the early return below needs no further setting.
    DedupOutcome outcome;
    QStringView shortened(boxText);
    if (shortened.endsWith(crlf))
        shortened.chop(crlf.size());
    outcome.linesBefore = lineCount(shortened);

    // 17 characters are six two-digit numbers with five blanks between them; 21 add two blanks and
    // a two-digit seventh. With another mean nothing has been written yet, so there is nothing to
    // delete.
    const float mean = 平均行长度(shortened);
    QString table;
    if (mean == 17.0f)
        table = QStringLiteral("s123456.txt");
    else if (mean == 21.0f)
        table = QStringLiteral("s1234567.txt");
    else
        return outcome;

    const QString folder = App::programFolder();
    const QString tablePath = QDir(folder).filePath(table);
    const QString schemaPath = QDir(folder).filePath(QStringLiteral("Schema.ini"));
    QString result;
    QString failure;
    // Assumed failed until the rows have been read, so a break anywhere in the chain of steps
    // below counts as a failure.
    bool failed = true;
    {
        // The inner block ends the query and the connection before the files are deleted. The
        // query is declared second, so it is also destroyed first.
        TextDbConnection connection;
        TextDbQuery query;
        // The order matters: table and schema must be on disk before the driver opens the folder,
        // and the query needs the open connection. The first step that fails skips the rest and
        // leaves its description in failure.
        if (saveTable(tablePath, &failure) && saveSchema(schemaPath, &failure)
            && connection.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + QStringLiteral("Data Source=")
                    + connectionValue(folder) + QStringLiteral(";") + QStringLiteral("Extended Properties=")
                    + QStringLiteral("\"text;HDR=No;FMT=FixedLength\""),
                &failure)
            && query.open(QStringLiteral("Select distinct(FN1) AS TT FROM ") + table, connection, &failure)) {
            const int tt = query.fieldIndex(QStringLiteral("TT"));
            while (query.next()) {
                if (tt < 0 || query.isNull(tt))
                    continue;
                const QString value = query.value(tt);
                // Only the test is trimmed; the value goes into the result as the driver returned
                // it.
                if (!trimBlanks(value).isEmpty()) {
                    result += value;
                    result += crlf;
                }
            }
            // The loop just stops when next() gives false, so the error text decides here whether
            // reading ended normally.
            failure = query.errorString();
            failed = !failure.isEmpty();
        }
        query.close();
        connection.close();
    }
    // Without this, three rows would be counted as four lines.
    if (result.endsWith(crlf))
        result.chop(crlf.size());
    // Runs after success and failure alike, so neither file is left from a step that broke off.
    QFile::remove(schemaPath);
    QFile::remove(tablePath);

    // Failed needs an empty result too; rows gathered before an error are kept and reported as
    // Done.
    if (failed && result.isEmpty()) {
        outcome.kind = DedupOutcome::Kind::Failed;
        outcome.error = failure;
        return outcome;
    }
    outcome.kind = DedupOutcome::Kind::Done;
    // Counted before the move below, which gives the text away.
    outcome.linesAfter = lineCount(result);
    outcome.text = std::move(result);
    return outcome;
}
