#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// Removal of repeated number groups from a group list, through the text-file driver.
//
// The run writes "s123456.txt" or "s1234567.txt" and "Schema.ini" into the program folder,
// replacing files of those names, and deletes them again before it returns.

// The mean length of the non-blank lines, blanks trimmed, of a text whose lines are separated
// by CR LF; 0 when there is no such line.
float 平均行长度(QStringView text);

// What a run comes to, before anything is shown or replaced.
struct DedupOutcome
{
    enum class Kind { Refused, Failed, Done };
    Kind kind = Kind::Refused;
    QString text; // Done: the box's new text
    int linesBefore = 0; // Refused too
    int linesAfter = 0;
    QString error; // Failed: the failure's description
    // The text the user is shown.
    QString message() const;
};

// The schema file that the run saves beside its table: the text-file driver's description of
// every table file the program may write, with a few sample sections. Lines end with CR LF.
QString SchemaIniTemplate();

// Saves a text to the path given as plain text; false with a description.
using PlainTextSave = std::function<bool(const QString &path, QString *error)>;

// The run without a box: boxText is the box's text, saveTable saves it whole as the table file
// and saveSchema saves the schema template; both are the boxes' own save operations.
DedupOutcome removeDuplicateGroups(
    const QString &boxText, const PlainTextSave &saveTable, const PlainTextSave &saveSchema);
