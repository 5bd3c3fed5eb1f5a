// The text-file driver through its public API, three ways (the first byte chooses):
//  0  a layout the fuzzer picks, written out as a Schema.ini in varied spellings, over table
//     bytes of its own: every field agrees with a plain cut of the lines by characters, and
//     the DISTINCT of the duplicate removal gives each value once;
//  1  a raw Schema.ini, raw extended properties and a raw table: a failure always comes with a
//     description, a result never has more records than the file has lines, and the same
//     files give the same answer twice;
//  2  a folder named by the fuzzer, in double or single quotes in the connection text: the
//     driver opens exactly that folder.
#include "fuzzsupport.h"
#include "testsupport.h"

#include "platform/textdb.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>
#include <set>

namespace {
const QString provider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");

QString quoted(QString value)
{
    value.replace(u'"', QStringLiteral("\"\""));
    return u'"' + value + u'"';
}

QString connectionText(const QString &folder, const QString &extended)
{
    return provider + folder + QStringLiteral(";Extended Properties=") + quoted(extended);
}

struct Answer
{
    bool ok = false;
    QString error;
    int columns = 0;
    std::vector<std::vector<std::optional<QString>>> rows; // nullopt: NULL
    bool operator==(const Answer &) const = default;
};

Answer run(const QString &connection, const QString &query)
{
    Answer answer;
    TextDbConnection db;
    if (!db.open(connection, &answer.error))
        return answer;
    TextDbQuery q;
    if (!q.open(query, db, &answer.error))
        return answer;
    answer.columns = q.columnCount();
    while (q.next()) {
        std::vector<std::optional<QString>> row;
        for (int i = 0; i < q.columnCount(); ++i)
            row.push_back(q.isNull(i) ? std::nullopt : std::optional<QString>(q.value(i)));
        answer.rows.push_back(std::move(row));
    }
    answer.error = q.errorString();
    answer.ok = answer.error.isEmpty();
    return answer;
}

// The records of a table file as the driver's contract describes them: decoded text, one
// record per line ("\n", one "\r" before it dropped), a final line break adding none.
QStringList plainLines(const QByteArray &bytes, bool header)
{
    QString text = QStringDecoder(QStringConverter::Utf8).decode(bytes);
    QStringList lines;
    if (!text.isEmpty()) {
        lines = text.split(u'\n');
        if (text.endsWith(u'\n'))
            lines.removeLast();
    }
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (header && !lines.isEmpty())
        lines.removeFirst();
    return lines;
}

enum class Kind { Text, Integer, Real };
struct Column
{
    const char *type;
    Kind kind;
    int width;
};

const Column types[] = { { "Char", Kind::Text, 0 }, { "TEXT", Kind::Text, 0 }, { "memo", Kind::Text, 0 },
    { "Date", Kind::Text, 0 }, { "Integer", Kind::Integer, 0 }, { "long", Kind::Integer, 0 },
    { "Short", Kind::Integer, 0 }, { "Double", Kind::Real, 0 }, { "currency", Kind::Real, 0 } };

// What a field of that kind reads as, NULL for nullopt.
std::optional<QString> plainValue(const QString &field, Kind kind)
{
    if (field.isEmpty())
        return std::nullopt;
    if (kind == Kind::Text)
        return field;
    const QByteArray number = field.toUtf8().trimmed();
    bool ok = false;
    if (kind == Kind::Integer) {
        const qlonglong value = number.toLongLong(&ok);
        return ok ? std::optional<QString>(QString::number(value)) : std::nullopt;
    }
    const double value = number.toDouble(&ok);
    if (!ok || std::isnan(value))
        return std::nullopt;
    return QString::number(value, 'g', 17);
}

bool sameValue(const std::optional<QString> &got, const std::optional<QString> &expected, Kind kind)
{
    if (!got || !expected || kind != Kind::Real)
        return got == expected;
    // SQLite writes a real with 15 significant digits.
    const double a = got->toDouble();
    const double b = expected->toDouble();
    return a == b || std::abs(a - b) <= 1e-13 * std::abs(b);
}

void layoutCase(QByteArrayView params, QByteArrayView table)
{
    const QString folder = freshFolder(QStringLiteral("layout"));
    const auto byte = [&](qsizetype i) { return i < params.size() ? quint8(params[i]) : quint8(0); };
    const quint8 shape = byte(0);
    const int count = 1 + shape % 4;
    const bool header = shape & 0x10;
    const QString newline = (shape & 0x80) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const char *const charsets[] = { "ANSI", "UTF-8", "65001", "utf8" };
    const QString is = (shape & 0x04) ? QStringLiteral(" = ") : QStringLiteral("=");

    std::vector<Column> columns;
    QStringList schema = { QStringLiteral("; written by the fuzz target"),
        (shape & 0x08) ? QStringLiteral("[T.TXT]") : QStringLiteral(" [t.txt] "),
        QStringLiteral("Format") + is + QStringLiteral("FixedLength"),
        QStringLiteral("colnameheader") + is + (header ? QStringLiteral("True") : QStringLiteral("False")),
        QStringLiteral("CharacterSet") + is + QLatin1String(charsets[(shape >> 5) % 4]) };
    for (int c = 0; c < count; ++c) {
        Column column = types[byte(1 + 2 * c) % std::size(types)];
        column.width = 1 + byte(2 + 2 * c) % 24;
        columns.push_back(column);
        schema.append(
            QStringLiteral("Col%1%2FN%1 %3 Width %4").arg(c + 1).arg(is, QLatin1String(column.type)).arg(column.width));
    }
    writeBytes(QDir(folder).filePath(QStringLiteral("Schema.ini")), (schema.join(newline) + newline).toUtf8());
    writeBytes(QDir(folder).filePath(QStringLiteral("t.txt")), table.toByteArray());
    const QString connection = connectionText(folder, QStringLiteral("text;HDR=No;FMT=FixedLength"));

    // The plain cut: characters (code points) by position, untrimmed.
    std::vector<std::vector<std::optional<QString>>> expected;
    for (const QString &line : plainLines(table.toByteArray(), header)) {
        const QList<uint> points = line.toUcs4();
        qsizetype at = 0;
        std::vector<std::optional<QString>> row;
        for (const Column &column : columns) {
            const qsizetype take = std::min<qsizetype>(column.width, points.size() - at);
            const QString field = QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData() + at), take);
            at += take;
            row.push_back(plainValue(field, column.kind));
        }
        expected.push_back(std::move(row));
    }

    const Answer all = run(connection, QStringLiteral("SELECT * FROM t.txt"));
    FUZZ_CHECK(all.ok);
    FUZZ_CHECK(all.columns == count);
    FUZZ_CHECK(all.rows.size() == expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        for (int c = 0; c < count; ++c)
            FUZZ_CHECK(sameValue(all.rows[r][size_t(c)], expected[r][size_t(c)], columns[size_t(c)].kind));
    }

    // The duplicate removal's query: each value of the first column once, NULL included.
    const Answer distinct = run(connection, QStringLiteral("Select distinct(FN1) AS TT FROM t.txt"));
    FUZZ_CHECK(distinct.ok);
    std::set<std::optional<QString>> seen;
    for (const auto &row : distinct.rows)
        FUZZ_CHECK(seen.insert(row.at(0)).second);
    std::set<std::optional<QString>> wanted;
    for (const auto &row : all.rows)
        wanted.insert(row.at(0));
    FUZZ_CHECK(seen == wanted);
}

void rawCase(QByteArrayView extended, QByteArrayView schema, QByteArrayView table)
{
    const QString folder = freshFolder(QStringLiteral("raw"));
    writeBytes(QDir(folder).filePath(QStringLiteral("Schema.ini")), schema.toByteArray());
    writeBytes(QDir(folder).filePath(QStringLiteral("t.txt")), table.toByteArray());
    const QString connection = connectionText(folder, utf8Text(extended));
    const QString query = QStringLiteral("SELECT * FROM t.txt");
    const Answer first = run(connection, query);
    FUZZ_CHECK(first.ok || !first.error.isEmpty());
    if (first.ok) {
        FUZZ_CHECK(first.rows.size() <= size_t(plainLines(table.toByteArray(), false).size()));
        for (const auto &row : first.rows)
            FUZZ_CHECK(int(row.size()) == first.columns);
    }
    FUZZ_CHECK(run(connection, query) == first);
}

// The name as a folder of its own: no "/" or NUL, at most 60 characters; empty when the file
// system refuses it.
QString namedFolder(QByteArrayView bytes)
{
    QString name = utf8Text(bytes).left(60);
    name.replace(u'/', u'_');
    name.replace(QChar(0), u'_');
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("d");
    const QString folder = freshFolder(QStringLiteral("named")) + u'/' + name;
    return QDir().mkpath(folder) ? folder : QString();
}

void folderCase(QByteArrayView nameBytes, bool singleQuotes)
{
    const QString folder = namedFolder(nameBytes);
    if (folder.isEmpty())
        return;
    writeBytes(folder + QStringLiteral("/Schema.ini"), "[t.txt]\r\nFormat=FixedLength\r\nCol1=FN1 Char Width 5\r\n");
    writeBytes(folder + QStringLiteral("/t.txt"), "abcde\r\n");
    // Any value in quotes, the quote doubled inside, reads as itself.
    const QChar quote = singleQuotes ? u'\'' : u'"';
    QString value = folder;
    value.replace(quote, QString(2, quote));
    const QString connection = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source = ") + quote + value
        + quote + QStringLiteral(" ;Extended Properties='text;HDR=No;FMT=FixedLength'");
    const Answer answer = run(connection, QStringLiteral("SELECT FN1 FROM t.txt"));
    FUZZ_CHECK(answer.ok);
    FUZZ_CHECK(answer.rows.size() == 1 && answer.rows[0].at(0) == QStringLiteral("abcde"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const std::vector<QByteArrayView> parts = splitBytes(fuzzBytes(data + 1, size - 1), '\x1e', 3);
    const auto part = [&](size_t i) { return i < parts.size() ? parts[i] : QByteArrayView(); };
    switch (data[0] % 3) {
    case 0:
        layoutCase(
            part(0), parts.size() > 1 ? fuzzBytes(data + 1, size - 1).sliced(part(0).size() + 1) : QByteArrayView());
        break;
    case 1:
        rawCase(part(0), part(1), part(2));
        break;
    default:
        folderCase(part(0), data[0] & 0x10);
        break;
    }
    return 0;
}
