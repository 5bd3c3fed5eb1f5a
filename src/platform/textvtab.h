#pragma once

#include "platform/textschema.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

struct sqlite3;

// A fixed-width table file as an SQLite virtual table: the records in the order of the file,
// one column per Schema.ini column plus the hidden line number "#line", no rowid. The table
// is a snapshot; SQLite does the query's work, and for a DISTINCT the scan may leave out
// records that repeat one already given.
namespace TextDb {

struct TableData;

// The table files read and waiting for their virtual table, by the key its CREATE VIRTUAL
// TABLE names as its one argument.
using PendingTables = QHash<QByteArray, std::shared_ptr<const TableData>>;

// Files up to this size can be indexed.
constexpr qsizetype largestTable = qsizetype(0xFFFFFFFFu) - 1;

// The records of a file's text (UTF-8, at most largestTable bytes): one per line, a final line
// break ending the last and adding none; the fields by position, in characters, untrimmed.
std::shared_ptr<const TableData> splitTable(QByteArray utf8, const TableLayout &layout);

// A name as an SQL identifier, in double quotes.
QString quotedIdentifier(QString name);

// The module's name in CREATE VIRTUAL TABLE ... USING.
extern const char moduleName[];
// Registers the module on the database; pending is read whenever a table is created.
bool registerModule(sqlite3 *db, PendingTables *pending);

} // namespace TextDb
