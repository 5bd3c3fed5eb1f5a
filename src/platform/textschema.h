#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringView>

#include <optional>

// What the text-file driver reads before it touches a table file: the connection text and the
// folder's Schema.ini, turned into the layout of one table. Nothing here reads a file; every
// refusal comes with a description for the user.
namespace TextDb {

// Spaces and tabs around a key or a value of a connection text or Schema.ini do not count.
QString trimSpace(QStringView text);

// key=value pairs separated by ";", keys in lower case; a later key replaces an earlier one.
// A value may stand in double or single quotes (a doubled quote inside stands for one), so
// that it can hold ";" itself. False when the text is not of that form.
bool parseConnectionText(const QString &text, QHash<QString, QString> *pairs);

// "Yes"/"True"/"1" and "No"/"False"/"0", letter case ignored; nothing for any other text.
std::optional<bool> yesNo(const QString &text);

// What a connection text sets: the folder of the tables and the defaults of their format
// ("text;HDR=No;FMT=FixedLength"), which a table's own section of Schema.ini overrides.
struct ConnectionSettings
{
    QString folder;
    bool header = false;
    QString format;
};

// The connection text of the Jet provider for text files. Whether the folder exists is left
// to the caller, which reports a missing one in the words used for an empty one.
bool parseConnection(const QString &connectionText, ConnectionSettings *settings, QString *error);
QString badFolderMessage(const QString &folder);

using IniSection = QHash<QString, QString>;

// Sections and keys in lower case, as the driver looks them up regardless of letter case.
// Comment lines (";") and lines without a key are passed over; a section named twice is one.
QHash<QString, IniSection> parseSchemaIni(const QString &text);

enum class ValueKind { Text, Integer, Real };

struct Column
{
    QString name;
    ValueKind kind = ValueKind::Text;
    int width = 0; // in characters
};

struct TableLayout
{
    bool header = false;
    QStringConverter::Encoding encoding = QStringConverter::System;
    QList<Column> columns;
};

// The Jet type names, letter case ignored; nothing for a type the driver cannot read.
std::optional<ValueKind> valueKind(const QString &type);

// One ColN value: "FN1 Char Width 17", or a name in double quotes when it holds blanks.
bool parseColumn(const QString &spec, Column *column, QString *error);

// The layout of the table file of that name, from the Schema.ini text and the connection's
// defaults. Only fixed-width tables are readable.
bool tableLayout(const QString &schemaIni, const QString &fileName, const ConnectionSettings &defaults,
    TableLayout *layout, QString *error);

} // namespace TextDb
