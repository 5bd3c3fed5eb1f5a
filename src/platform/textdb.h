#pragma once

#include <QString>

#include <memory>

struct sqlite3_stmt;

// The text-file database driver: a folder of text files queried with SQL.
//
// The connection text names the folder and the defaults of the text format:
//   Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<folder>;Extended Properties="text;HDR=No;FMT=FixedLength"
// A table is a file in that folder, named in the query by its file name ("FROM s123456.txt").
// The file is read when a query first names it, as its section of the folder's Schema.ini
// describes it (Format=FixedLength, ColNameHeader, CharacterSet, Col1=FN1 Char Width 17, ...),
// and becomes a virtual table of an in-memory SQLite database under the file's name, one record
// per line in the order of the file; the query text then runs unchanged. Results are a
// read-only snapshot taken when the file was read, as a client-side static cursor gives them.
// Every failure comes back as a description for the user.
class TextDbConnection
{
public:
    TextDbConnection();
    ~TextDbConnection();
    TextDbConnection(const TextDbConnection &) = delete;
    TextDbConnection &operator=(const TextDbConnection &) = delete;

    bool open(const QString &connectionText, QString *error = nullptr);
    bool isOpen() const;
    // Queries still open keep their rows until they are closed.
    void close();

private:
    friend class TextDbQuery;
    struct Private;
    std::unique_ptr<Private> d;
};

// One query over an open connection; rows are read one after another with next().
class TextDbQuery
{
public:
    TextDbQuery() = default;
    ~TextDbQuery();
    TextDbQuery(const TextDbQuery &) = delete;
    TextDbQuery &operator=(const TextDbQuery &) = delete;

    // A single read-only statement; false with a description when it cannot run.
    bool open(const QString &queryText, TextDbConnection &connection, QString *error = nullptr);
    bool isOpen() const { return m_statement != nullptr; }
    // Moves to the next row; false after the last one, or on a failure that errorString() tells.
    bool next();
    QString errorString() const { return m_error; }

    int columnCount() const;
    // The column of that name (letter case ignored), -1 when there is none.
    int fieldIndex(const QString &name) const;
    bool isNull(int column) const;
    // The current row's value as text; an empty text for NULL.
    QString value(int column) const;

    void close();

private:
    sqlite3_stmt *m_statement = nullptr;
    QString m_error;
};
