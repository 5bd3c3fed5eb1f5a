#include "platform/textdb.h"

#include "platform/textencoding.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

const QString jetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
const QString missingTable = QStringLiteral("no such table: ");

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString sqliteError(sqlite3 *db)
{
    return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db)));
}

// Spaces and tabs around a key or a value of a connection text or Schema.ini do not count.
QString trimSpace(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString quotedIdentifier(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// key=value pairs separated by ";", keys in lower case. A value may stand in double or single
// quotes (a doubled quote inside stands for one), so that it can hold ";" itself.
bool parseConnectionText(const QString &text, QHash<QString, QString> *pairs)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == u';' || text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        const qsizetype equals = text.indexOf(u'=', i);
        if (equals < 0)
            return false;
        const QString key = trimSpace(QStringView(text).sliced(i, equals - i)).toLower();
        if (key.isEmpty())
            return false;
        i = equals + 1;
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        QString value;
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i++];
            bool closed = false;
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                return false;
            while (i < n && (text[i] == u' ' || text[i] == u'\t'))
                ++i;
            if (i < n && text[i] != u';')
                return false;
        } else {
            qsizetype end = text.indexOf(u';', i);
            if (end < 0)
                end = n;
            value = trimSpace(QStringView(text).sliced(i, end - i));
            i = end;
        }
        pairs->insert(key, value);
    }
    return true;
}

std::optional<bool> yesNo(const QString &text)
{
    const QString t = text.toLower();
    if (t == u"yes" || t == u"true" || t == u"1")
        return true;
    if (t == u"no" || t == u"false" || t == u"0")
        return false;
    return std::nullopt;
}

using IniSection = QHash<QString, QString>;

// Sections and keys in lower case, as the driver looks them up regardless of letter case.
QHash<QString, IniSection> parseSchemaIni(const QString &text)
{
    QHash<QString, IniSection> sections;
    IniSection *current = nullptr;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString t = trimSpace(line);
        if (t.isEmpty() || t.startsWith(u';'))
            continue;
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            current = &sections[trimSpace(QStringView(t).sliced(1, t.size() - 2)).toLower()];
            continue;
        }
        const qsizetype equals = t.indexOf(u'=');
        if (current && equals > 0)
            current->insert(
                trimSpace(QStringView(t).first(equals)).toLower(), trimSpace(QStringView(t).sliced(equals + 1)));
    }
    return sections;
}

enum class ValueKind { Text, Integer, Real };

struct Column
{
    QString name;
    ValueKind kind = ValueKind::Text;
    int width = 0;
};

struct TableLayout
{
    bool header = false;
    QStringConverter::Encoding encoding = QStringConverter::System;
    QList<Column> columns;
};

std::optional<ValueKind> valueKind(const QString &type)
{
    static const QHash<QString, ValueKind> kinds = {
        { QStringLiteral("char"), ValueKind::Text },
        { QStringLiteral("text"), ValueKind::Text },
        { QStringLiteral("memo"), ValueKind::Text },
        { QStringLiteral("longchar"), ValueKind::Text },
        { QStringLiteral("date"), ValueKind::Text },
        { QStringLiteral("datetime"), ValueKind::Text },
        { QStringLiteral("byte"), ValueKind::Integer },
        { QStringLiteral("short"), ValueKind::Integer },
        { QStringLiteral("integer"), ValueKind::Integer },
        { QStringLiteral("long"), ValueKind::Integer },
        { QStringLiteral("bit"), ValueKind::Integer },
        { QStringLiteral("single"), ValueKind::Real },
        { QStringLiteral("float"), ValueKind::Real },
        { QStringLiteral("double"), ValueKind::Real },
        { QStringLiteral("currency"), ValueKind::Real },
    };
    const auto it = kinds.constFind(type.toLower());
    if (it == kinds.constEnd())
        return std::nullopt;
    return *it;
}

// "FN1 Char Width 17", or a name in double quotes when it holds blanks.
bool parseColumn(const QString &spec, Column *column, QString *error)
{
    QString rest;
    if (spec.startsWith(u'"')) {
        const qsizetype close = spec.indexOf(u'"', 1);
        if (close < 0) {
            setError(error, QStringLiteral("Schema.ini 中的列“%1”少了一个引号。").arg(spec));
            return false;
        }
        column->name = spec.mid(1, close - 1);
        rest = spec.mid(close + 1);
    } else {
        qsizetype blank = spec.indexOf(u' ');
        if (const qsizetype tab = spec.indexOf(u'\t'); tab >= 0 && (blank < 0 || tab < blank))
            blank = tab;
        column->name = blank < 0 ? spec : spec.left(blank);
        rest = blank < 0 ? QString() : spec.mid(blank + 1);
    }
    QStringList words;
    for (const QString &word : rest.split(QRegularExpression(QStringLiteral("[ \t]+")))) {
        if (!word.isEmpty())
            words.append(word);
    }
    if (column->name.isEmpty() || words.isEmpty()) {
        setError(error, QStringLiteral("Schema.ini 中的列“%1”没有写明名称和类型。").arg(spec));
        return false;
    }
    const auto kind = valueKind(words.first());
    if (!kind) {
        setError(error, QStringLiteral("Schema.ini 中的列“%1”的类型“%2”无法识别。").arg(column->name, words.first()));
        return false;
    }
    column->kind = *kind;
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        if (words[i].compare(u"width", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            column->width = words[i + 1].toInt(&ok);
            if (!ok || column->width <= 0)
                column->width = 0;
        }
    }
    if (column->width <= 0) {
        setError(error, QStringLiteral("Schema.ini 中的定长列“%1”没有有效的宽度。").arg(column->name));
        return false;
    }
    return true;
}

// Past one character of UTF-8 text.
inline const char *nextCharacter(const char *p, const char *end)
{
    ++p;
    while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
        ++p;
    return p;
}

} // namespace

namespace {
struct TableData;
}

struct TextDbConnection::Private
{
    sqlite3 *db = nullptr;
    QString folder;
    bool defaultHeader = false;
    QString defaultFormat;
    QSet<QString> schemas; // lower case
    QSet<QString> loadedAsSchema; // names read as schema.table
    QSet<QString> loadedAsWhole; // names read as one table name in main
    // A table file read and waiting for its virtual table to take it.
    QHash<QByteArray, std::shared_ptr<const TableData>> pending;
    int tablesRead = 0;

    bool exec(const QString &sql, QString *error);
    bool provideTable(const QString &reportedName, QString *error);
    bool readLayout(const QString &fileName, TableLayout *layout, QString *error) const;
    bool loadTable(const QString &schema, const QString &table, const QString &fileName, QString *error);
};

bool TextDbConnection::Private::exec(const QString &sql, QString *error)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    setError(error, message ? QString::fromUtf8(message) : sqliteError(db));
    sqlite3_free(message);
    return false;
}

// SQLite names the first table of the query that it cannot find; the file of that name is
// read into the database, so that the query text runs as it stands. "s123456.txt" reads in
// SQL as table "txt" of schema "s123456", so that is tried first; a quoted [s123456.txt] is
// reported the same way, and gets its own table in main when the query still misses it.
bool TextDbConnection::Private::provideTable(const QString &reportedName, QString *error)
{
    const qsizetype dot = reportedName.lastIndexOf(u'.');
    if (dot > 0 && dot + 1 < reportedName.size() && !loadedAsSchema.contains(reportedName)) {
        loadedAsSchema.insert(reportedName);
        return loadTable(reportedName.left(dot), reportedName.mid(dot + 1), reportedName, error);
    }
    if (!loadedAsWhole.contains(reportedName)) {
        loadedAsWhole.insert(reportedName);
        return loadTable(QStringLiteral("main"), reportedName, reportedName, error);
    }
    setError(error, missingTable + reportedName);
    return false;
}

bool TextDbConnection::Private::readLayout(const QString &fileName, TableLayout *layout, QString *error) const
{
    QFile file(QDir(folder).filePath(QStringLiteral("Schema.ini")));
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("无法读取数据源文件夹中的 Schema.ini：%1").arg(file.errorString()));
        return false;
    }
    QStringDecoder decoder(QStringConverter::System);
    const QHash<QString, IniSection> sections = parseSchemaIni(decoder.decode(file.readAll()));
    const auto found = sections.constFind(fileName.toLower());
    if (found == sections.constEnd()) {
        setError(error, QStringLiteral("Schema.ini 中没有表文件“%1”的一节。").arg(fileName));
        return false;
    }
    const IniSection &section = *found;

    const QString format = section.value(QStringLiteral("format"), defaultFormat);
    if (format.compare(u"FixedLength", Qt::CaseInsensitive) != 0) {
        setError(error,
            QStringLiteral("表文件“%1”的格式“%2”无法读取：只能读取定长（FixedLength）的表。").arg(fileName, format));
        return false;
    }

    layout->header = defaultHeader;
    if (section.contains(QStringLiteral("colnameheader"))) {
        const auto header = yesNo(section.value(QStringLiteral("colnameheader")));
        if (!header) {
            setError(
                error, QStringLiteral("Schema.ini 中表文件“%1”的 ColNameHeader 不是 True 或 False。").arg(fileName));
            return false;
        }
        layout->header = *header;
    }

    const QString characterSet = section.value(QStringLiteral("characterset"), QStringLiteral("ANSI")).toLower();
    if (characterSet == u"ansi" || characterSet == u"oem")
        layout->encoding = QStringConverter::System;
    else if (characterSet == u"65001" || characterSet == u"utf-8" || characterSet == u"utf8")
        layout->encoding = QStringConverter::Utf8;
    else {
        setError(error, QStringLiteral("Schema.ini 中表文件“%1”的字符集“%2”无法识别。").arg(fileName, characterSet));
        return false;
    }

    for (int n = 1; section.contains(QStringLiteral("col%1").arg(n)); ++n) {
        Column column;
        if (!parseColumn(section.value(QStringLiteral("col%1").arg(n)), &column, error))
            return false;
        layout->columns.append(column);
    }
    if (layout->columns.isEmpty()) {
        setError(error, QStringLiteral("Schema.ini 中表文件“%1”的一节没有列（Col1=...）。").arg(fileName));
        return false;
    }
    return true;
}

namespace {

// A table file held in memory: its text as UTF-8 and, for every record, where each field lies.
struct TableData
{
    struct Slice
    {
        quint32 start = 0;
        quint32 size = 0; // 0: the field is empty, read as NULL
    };
    QByteArray bytes;
    QList<Column> columns;
    std::vector<Slice> fields; // rows × columns
    qsizetype rows = 0;
};

struct FileTable : sqlite3_vtab
{
    std::shared_ptr<const TableData> data;
};

// Records already given in a scan that may leave out repeats: an open-addressing set of row
// numbers, compared on the columns that make a repeat.
class RepeatFilter
{
public:
    void reset(const TableData *data, quint32 columns)
    {
        m_data = data;
        m_columns.clear();
        for (int c = 0; c < 32; ++c) {
            if (columns & (quint32(1) << c))
                m_columns.push_back(c);
        }
        m_slots.clear();
        if (!m_columns.empty())
            m_slots.assign(std::bit_ceil(size_t(data->rows) * 2 + 2), Slot());
    }
    bool active() const { return !m_columns.empty(); }
    // True the first time a record's columns are seen.
    bool firstTime(qsizetype row)
    {
        // The slot keeps a part of the hash, so most probes settle without reading the records.
        const size_t h = hash(row);
        const auto tag = quint32(h >> 32) | 1;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.tag == 0) {
                slot = { tag, quint32(row) };
                return true;
            }
            if (slot.tag == tag && same(slot.row, row))
                return false;
        }
    }

private:
    const TableData::Slice &field(qsizetype row, int column) const
    {
        return m_data->fields[size_t(row * m_data->columns.size() + column)];
    }
    size_t hash(qsizetype row) const
    {
        size_t h = 0;
        for (int c : m_columns) {
            const TableData::Slice &f = field(row, c);
            h = qHash(QByteArrayView(m_data->bytes.constData() + f.start, f.size), h) * 0x9E3779B97F4A7C15ULL + f.size;
        }
        return h;
    }
    bool same(qsizetype a, qsizetype b) const
    {
        for (int c : m_columns) {
            const TableData::Slice &x = field(a, c);
            const TableData::Slice &y = field(b, c);
            if (x.size != y.size
                || std::memcmp(m_data->bytes.constData() + x.start, m_data->bytes.constData() + y.start, x.size) != 0)
                return false;
        }
        return true;
    }

    struct Slot
    {
        quint32 tag = 0; // 0: empty
        quint32 row = 0;
    };
    const TableData *m_data = nullptr;
    std::vector<int> m_columns;
    std::vector<Slot> m_slots;
};

struct FileCursor : sqlite3_vtab_cursor
{
    qsizetype row = 0;
    RepeatFilter repeats;
};

const FileTable &tableOf(sqlite3_vtab_cursor *cursor)
{
    return *static_cast<FileTable *>(cursor->pVtab);
}

int connectTable(sqlite3 *db, void *client, int argc, const char *const *argv, sqlite3_vtab **table, char **error)
{
    auto *pending = static_cast<QHash<QByteArray, std::shared_ptr<const TableData>> *>(client);
    const auto found = argc > 3 ? pending->constFind(QByteArray(argv[3])) : pending->constEnd();
    if (found == pending->constEnd()) {
        *error = sqlite3_mprintf("the table file has not been read");
        return SQLITE_ERROR;
    }
    QStringList definitions;
    for (const Column &column : (*found)->columns) {
        const char *type = column.kind == ValueKind::Integer ? "INTEGER"
            : column.kind == ValueKind::Real                 ? "REAL"
                                                             : "TEXT";
        definitions.append(quotedIdentifier(column.name) + u' ' + QLatin1String(type));
    }
    // The line number is the key and the table has no rowid, as a text file has none: a query can
    // reach the line only by name, and then the columns it uses say so.
    definitions.append(QStringLiteral("\"#line\" INTEGER HIDDEN"));
    definitions.append(QStringLiteral("PRIMARY KEY(\"#line\")"));
    const QByteArray declaration
        = QStringLiteral("CREATE TABLE x(%1) WITHOUT ROWID").arg(definitions.join(u", ")).toUtf8();
    const int rc = sqlite3_declare_vtab(db, declaration.constData());
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto *t = new FileTable;
    *static_cast<sqlite3_vtab *>(t) = {};
    t->data = *found;
    *table = t;
    return SQLITE_OK;
}

int disconnectTable(sqlite3_vtab *table)
{
    delete static_cast<FileTable *>(table);
    return SQLITE_OK;
}

// SQLite does all of the query's work itself; the scan gives the records in the order of the
// file. For a DISTINCT, SQLite allows the scan to leave out records that repeat one already
// given in the columns it asks for, and it still removes repeats itself. The scan does so
// only when those are text columns (equal values are equal bytes) and the query uses no other
// column, so a record left out could not have mattered anywhere else in the query.
int bestIndex(sqlite3_vtab *table, sqlite3_index_info *info)
{
    const TableData &data = *static_cast<FileTable *>(table)->data;
    info->estimatedCost = double(data.rows) + 1;
    info->estimatedRows = data.rows;
    if (sqlite3_vtab_distinct(info) != 2 || info->nOrderBy == 0)
        return SQLITE_OK;
    quint32 columns = 0;
    for (int i = 0; i < info->nOrderBy; ++i) {
        const int c = info->aOrderBy[i].iColumn;
        if (c < 0 || c >= data.columns.size() || c >= 31 || data.columns[c].kind != ValueKind::Text)
            return SQLITE_OK;
        columns |= quint32(1) << c;
    }
    if ((info->colUsed & ~sqlite3_uint64(columns)) != 0)
        return SQLITE_OK;
    info->orderByConsumed = 1;
    info->idxNum = int(columns);
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    auto *c = new FileCursor;
    *static_cast<sqlite3_vtab_cursor *>(c) = {};
    *cursor = c;
    return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor *cursor)
{
    delete static_cast<FileCursor *>(cursor);
    return SQLITE_OK;
}

void advance(FileCursor &c, const TableData &data)
{
    ++c.row;
    if (c.repeats.active()) {
        while (c.row < data.rows && !c.repeats.firstTime(c.row))
            ++c.row;
    }
}

int filter(sqlite3_vtab_cursor *cursor, int idxNum, const char *, int, sqlite3_value **)
{
    auto &c = *static_cast<FileCursor *>(cursor);
    const TableData &data = *tableOf(cursor).data;
    c.repeats.reset(&data, quint32(idxNum));
    c.row = -1;
    advance(c, data);
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *cursor)
{
    advance(*static_cast<FileCursor *>(cursor), *tableOf(cursor).data);
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *cursor)
{
    return static_cast<FileCursor *>(cursor)->row >= tableOf(cursor).data->rows;
}

int column(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int i)
{
    const auto &c = *static_cast<FileCursor *>(cursor);
    const TableData &data = *tableOf(cursor).data;
    if (i < 0 || i >= data.columns.size()) {
        sqlite3_result_int64(context, c.row + 1); // the hidden line number
        return SQLITE_OK;
    }
    const TableData::Slice &field = data.fields[c.row * data.columns.size() + i];
    const char *text = data.bytes.constData() + field.start;
    if (field.size == 0) {
        sqlite3_result_null(context);
    } else if (data.columns[i].kind == ValueKind::Text) {
        sqlite3_result_text(context, text, int(field.size), SQLITE_STATIC);
    } else {
        const QByteArray number = QByteArray::fromRawData(text, field.size).trimmed();
        bool numeric = false;
        if (data.columns[i].kind == ValueKind::Integer) {
            const qlonglong value = number.toLongLong(&numeric);
            if (numeric)
                sqlite3_result_int64(context, value);
        } else {
            const double value = number.toDouble(&numeric);
            if (numeric)
                sqlite3_result_double(context, value);
        }
        if (!numeric)
            sqlite3_result_null(context);
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *id)
{
    *id = static_cast<FileCursor *>(cursor)->row + 1;
    return SQLITE_OK;
}

const sqlite3_module fileModule = [] {
    sqlite3_module m {};
    m.xCreate = connectTable;
    m.xConnect = connectTable;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnectTable;
    m.xDestroy = disconnectTable;
    m.xOpen = openCursor;
    m.xClose = closeCursor;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}();

const char moduleName[] = "kestrava_textfile";

} // namespace

bool TextDbConnection::Private::loadTable(
    const QString &schema, const QString &table, const QString &fileName, QString *error)
{
    // A table is a file directly in the data source folder, never a path elsewhere.
    const QString path = QDir(folder).filePath(fileName);
    if (fileName.contains(u'/') || fileName.contains(u'\\') || fileName == u"." || fileName == u".."
        || !QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("找不到表“%1”：数据源文件夹中没有这个文件。").arg(fileName));
        return false;
    }
    TableLayout layout;
    if (!readLayout(fileName, &layout, error))
        return false;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("无法读取表文件“%1”：%2").arg(fileName, file.errorString()));
        return false;
    }
    auto data = std::make_shared<TableData>();
    data->bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("无法读取表文件“%1”：%2").arg(fileName, file.errorString()));
        return false;
    }
    file.close();
    if (!isAscii(data->bytes)) {
        QStringDecoder decoder(layout.encoding);
        data->bytes = QString(decoder.decode(data->bytes)).toUtf8();
    }
    if (data->bytes.size() >= qsizetype(std::numeric_limits<quint32>::max())) {
        setError(error, QStringLiteral("表文件“%1”太大。").arg(fileName));
        return false;
    }
    data->columns = layout.columns;

    // One record per line; a final line break ends the last record and adds none. Fields are
    // taken by position, in characters, untrimmed.
    const char *const begin = data->bytes.constData();
    const char *const end = begin + data->bytes.size();
    const qsizetype width = layout.columns.size();
    data->fields.reserve(size_t(std::count(begin, end, '\n') + 1) * size_t(width));
    bool skipHeader = layout.header;
    for (const char *p = begin; p < end;) {
        const char *newline = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *lineEnd = newline ? newline : end;
        const char *const next = newline ? newline + 1 : end;
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        if (skipHeader) {
            skipHeader = false;
            p = next;
            continue;
        }
        const char *field = p;
        for (const Column &column : std::as_const(layout.columns)) {
            const char *fieldEnd = field;
            for (int k = 0; k < column.width && fieldEnd < lineEnd; ++k)
                fieldEnd = nextCharacter(fieldEnd, lineEnd);
            data->fields.push_back({ quint32(field - begin), quint32(fieldEnd - field) });
            field = fieldEnd;
        }
        ++data->rows;
        p = next;
    }

    if (!schemas.contains(schema.toLower())) {
        if (!exec(QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(quotedIdentifier(schema)), error))
            return false;
        schemas.insert(schema.toLower());
    }
    const QByteArray key = "t" + QByteArray::number(++tablesRead);
    pending.insert(key, std::move(data));
    const bool created = exec(
        QStringLiteral("CREATE VIRTUAL TABLE %1.%2 USING %3(%4)")
            .arg(quotedIdentifier(schema), quotedIdentifier(table), QLatin1String(moduleName), QLatin1String(key)),
        error);
    pending.remove(key);
    return created;
}

TextDbConnection::TextDbConnection()
    : d(std::make_unique<Private>())
{
}

TextDbConnection::~TextDbConnection()
{
    close();
}

bool TextDbConnection::isOpen() const
{
    return d->db != nullptr;
}

bool TextDbConnection::open(const QString &connectionText, QString *error)
{
    close();
    QHash<QString, QString> pairs;
    if (!parseConnectionText(connectionText, &pairs)) {
        setError(error, QStringLiteral("连接字符串的格式不对。"));
        return false;
    }
    if (pairs.value(QStringLiteral("provider")).compare(jetProvider, Qt::CaseInsensitive) != 0) {
        setError(error,
            QStringLiteral("未找到提供程序“%1”。该程序可能未正确安装。").arg(pairs.value(QStringLiteral("provider"))));
        return false;
    }

    // "text;HDR=No;FMT=FixedLength": the kind of files, then the defaults of their format.
    bool header = false;
    QString format;
    bool textFiles = false;
    const QString extended = pairs.value(QStringLiteral("extended properties"));
    for (const QString &item : extended.split(u';')) {
        const QString t = trimSpace(item);
        const qsizetype equals = t.indexOf(u'=');
        if (equals < 0) {
            if (t.compare(u"text", Qt::CaseInsensitive) == 0)
                textFiles = true;
            else if (!t.isEmpty())
                textFiles = false;
            continue;
        }
        const QString key = trimSpace(QStringView(t).first(equals)).toLower();
        const QString value = trimSpace(QStringView(t).sliced(equals + 1));
        if (key == u"hdr") {
            const auto yes = yesNo(value);
            if (!yes) {
                setError(error, QStringLiteral("扩展属性 HDR 的值“%1”不是 Yes 或 No。").arg(value));
                return false;
            }
            header = *yes;
        } else if (key == u"fmt") {
            format = value;
        }
    }
    if (!textFiles) {
        setError(error, QStringLiteral("找不到可安装的 ISAM：扩展属性“%1”不是文本文件（text）。").arg(extended));
        return false;
    }

    const QString folder = pairs.value(QStringLiteral("data source"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        setError(error, QStringLiteral("“%1”不是一个有效的路径。请确认路径名称拼写是否正确。").arg(folder));
        return false;
    }

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr)
        != SQLITE_OK) {
        setError(error, db ? sqliteError(db) : QStringLiteral("无法打开数据库。"));
        sqlite3_close_v2(db);
        return false;
    }
    // DISTINCT and sorting over a large table build their work tables in memory, not in
    // temporary files.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    if (sqlite3_create_module_v2(db, moduleName, &fileModule, &d->pending, nullptr) != SQLITE_OK) {
        setError(error, sqliteError(db));
        sqlite3_close_v2(db);
        return false;
    }
    d->db = db;
    d->folder = folder;
    d->defaultHeader = header;
    d->defaultFormat = format;
    d->schemas = { QStringLiteral("main"), QStringLiteral("temp") };
    return true;
}

void TextDbConnection::close()
{
    // Statements still open keep the database alive until they are finalized.
    if (d->db)
        sqlite3_close_v2(d->db);
    d->db = nullptr;
    d->schemas.clear();
    d->loadedAsSchema.clear();
    d->loadedAsWhole.clear();
}

TextDbQuery::~TextDbQuery()
{
    close();
}

bool TextDbQuery::open(const QString &queryText, TextDbConnection &connection, QString *error)
{
    close();
    if (!connection.isOpen()) {
        m_error = QStringLiteral("连接没有打开。");
        setError(error, m_error);
        return false;
    }
    TextDbConnection::Private &c = *connection.d;
    const auto *sql = reinterpret_cast<const char16_t *>(queryText.utf16());
    const void *tail = nullptr;
    bool prepared = false;
    // Each pass reads at most one more table file, so a few passes cover any query.
    for (int pass = 0; pass < 32 && !prepared; ++pass) {
        prepared = sqlite3_prepare16_v2(c.db, sql, int(queryText.size() * 2), &m_statement, &tail) == SQLITE_OK;
        if (prepared)
            break;
        m_statement = nullptr;
        m_error = sqliteError(c.db);
        if (!m_error.startsWith(missingTable) || !c.provideTable(m_error.mid(missingTable.size()), &m_error)) {
            setError(error, m_error);
            return false;
        }
    }
    if (!m_statement) {
        m_error = prepared ? QStringLiteral("查询文本里没有语句。") : m_error;
        setError(error, m_error);
        return false;
    }
    const qsizetype used = static_cast<const char16_t *>(tail) - sql;
    for (qsizetype i = used; i < queryText.size(); ++i) {
        if (queryText[i] != u' ' && queryText[i] != u';' && queryText[i] != u'\t' && queryText[i] != u'\r'
            && queryText[i] != u'\n') {
            close();
            m_error = QStringLiteral("SQL 语句结尾之后还有字符。");
            setError(error, m_error);
            return false;
        }
    }
    // The tables are snapshots of the files, so a change would be lost without a word.
    if (!sqlite3_stmt_readonly(m_statement)) {
        close();
        m_error = QStringLiteral("文本文件的表只能查询，不能修改。");
        setError(error, m_error);
        return false;
    }
    m_error.clear();
    return true;
}

bool TextDbQuery::next()
{
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error = sqliteError(sqlite3_db_handle(m_statement));
    return false;
}

int TextDbQuery::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

int TextDbQuery::fieldIndex(const QString &name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        const auto *column = static_cast<const char16_t *>(sqlite3_column_name16(m_statement, i));
        if (column && QString::fromUtf16(column).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TextDbQuery::isNull(int column) const
{
    return !m_statement || sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString TextDbQuery::value(int column) const
{
    if (!m_statement)
        return QString();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)) : QString();
}

void TextDbQuery::close()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
}
