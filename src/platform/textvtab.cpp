#include "platform/textvtab.h"

#include <QList>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace TextDb {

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

QString quotedIdentifier(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

namespace {

// Past one character of UTF-8 text.
inline const char *nextCharacter(const char *p, const char *end)
{
    ++p;
    while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
        ++p;
    return p;
}

} // namespace

std::shared_ptr<const TableData> splitTable(QByteArray utf8, const TableLayout &layout)
{
    auto data = std::make_shared<TableData>();
    data->bytes = std::move(utf8);
    data->columns = layout.columns;

    const char *const begin = data->bytes.constData();
    const char *const end = begin + data->bytes.size();
    data->fields.reserve(size_t(std::count(begin, end, '\n') + 1) * size_t(layout.columns.size()));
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
    return data;
}

const char moduleName[] = "kestrava_textfile";

namespace {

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
        m_asked = 0;
        m_hashed = 0;
    }
    bool active() const { return !m_columns.empty(); }
    // True the first time a record's columns are seen.
    bool firstTime(qsizetype row)
    {
        // A scan asks for the records in order, so their hashes run a few records ahead: the
        // slot each one needs is on its way into the cache by the time it is asked for.
        const size_t mask = m_slots.size() - 1;
        if (row != m_asked)
            m_hashed = row;
        m_asked = row + 1;
        for (const qsizetype until = std::min(row + lookahead, m_data->rows); m_hashed < until; ++m_hashed) {
            const size_t ahead = hash(m_hashed);
            m_ahead[size_t(m_hashed) % lookahead] = ahead;
            __builtin_prefetch(&m_slots[ahead & mask]);
        }
        // The slot keeps a part of the hash, so most probes settle without reading the records.
        const size_t h = m_ahead[size_t(row) % lookahead];
        const auto tag = quint32(h >> 32) | 1;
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
    static constexpr qsizetype lookahead = 16;
    const TableData *m_data = nullptr;
    std::vector<int> m_columns;
    std::vector<Slot> m_slots;
    size_t m_ahead[lookahead] = {};
    qsizetype m_asked = 0; // the row expected next
    qsizetype m_hashed = 0; // the first row whose hash is not in m_ahead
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
    auto *pending = static_cast<PendingTables *>(client);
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

} // namespace

bool registerModule(sqlite3 *db, PendingTables *pending)
{
    return sqlite3_create_module_v2(db, moduleName, &fileModule, pending, nullptr) == SQLITE_OK;
}

} // namespace TextDb
