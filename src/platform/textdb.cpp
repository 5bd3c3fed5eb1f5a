#include "platform/textdb.h"

#include "platform/textencoding.h"
#include "platform/textschema.h"
#include "platform/textvtab.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <sqlite3.h>

using namespace TextDb;

namespace {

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

} // namespace

struct TextDbConnection::Private
{
    sqlite3 *db = nullptr;
    QString folder;
    ConnectionSettings defaults;
    QSet<QString> schemas; // lower case
    QSet<QString> loadedAsSchema; // names read as schema.table
    QSet<QString> loadedAsWhole; // names read as one table name in main
    // A table file read and waiting for its virtual table to take it.
    PendingTables pending;
    int tablesRead = 0;
    // The driver's own statements may attach the schemas of its tables; a query may not.
    bool ownStatement = false;
    bool refusedAttach = false;

    static int authorize(void *client, int action, const char *, const char *, const char *, const char *);
    bool exec(const QString &sql, QString *error);
    bool provideTable(const QString &reportedName, QString *error);
    bool readLayout(const QString &fileName, TableLayout *layout, QString *error) const;
    bool loadTable(const QString &schema, const QString &table, const QString &fileName, QString *error);
};

// sqlite3_stmt_readonly lets ATTACH and DETACH through, as they change no database; but an
// ATTACH opens, or creates, a database file anywhere, and a DETACH drops the tables read.
int TextDbConnection::Private::authorize(
    void *client, int action, const char *, const char *, const char *, const char *)
{
    auto &d = *static_cast<Private *>(client);
    if ((action == SQLITE_ATTACH || action == SQLITE_DETACH) && !d.ownStatement) {
        d.refusedAttach = true;
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

bool TextDbConnection::Private::exec(const QString &sql, QString *error)
{
    char *message = nullptr;
    ownStatement = true;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    ownStatement = false;
    if (rc == SQLITE_OK)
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
    return tableLayout(decoder.decode(file.readAll()), fileName, defaults, layout, error);
}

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
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("无法读取表文件“%1”：%2").arg(fileName, file.errorString()));
        return false;
    }
    file.close();
    if (!isAscii(bytes)) {
        QStringDecoder decoder(layout.encoding);
        bytes = QString(decoder.decode(bytes)).toUtf8();
    }
    if (bytes.size() > largestTable) {
        setError(error, QStringLiteral("表文件“%1”太大。").arg(fileName));
        return false;
    }
    std::shared_ptr<const TableData> data = splitTable(std::move(bytes), layout);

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
    ConnectionSettings settings;
    if (!parseConnection(connectionText, &settings, error))
        return false;
    if (!QFileInfo(settings.folder).isDir()) {
        setError(error, badFolderMessage(settings.folder));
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
    if (!registerModule(db, &d->pending) || sqlite3_set_authorizer(db, &Private::authorize, d.get()) != SQLITE_OK) {
        setError(error, sqliteError(db));
        sqlite3_close_v2(db);
        return false;
    }
    d->db = db;
    d->folder = settings.folder;
    d->defaults = settings;
    d->schemas = { QStringLiteral("main"), QStringLiteral("temp") };
    return true;
}

void TextDbConnection::close()
{
    // Statements still open keep the database alive until they are finalized; they outlive
    // this object, so they must not call back into it.
    if (d->db) {
        sqlite3_set_authorizer(d->db, nullptr, nullptr);
        sqlite3_close_v2(d->db);
    }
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
    c.refusedAttach = false;
    // Each pass reads at most one more table file, so a few passes cover any query.
    for (int pass = 0; pass < 32 && !prepared; ++pass) {
        prepared = sqlite3_prepare16_v2(c.db, sql, int(queryText.size() * 2), &m_statement, &tail) == SQLITE_OK;
        if (prepared)
            break;
        m_statement = nullptr;
        if (c.refusedAttach) {
            m_error = QStringLiteral("文本文件的表只能查询，不能附加或分离数据库。");
            setError(error, m_error);
            return false;
        }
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
