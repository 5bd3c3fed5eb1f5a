#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class DrawList;
struct DrawRow;

// The draw-history file "list.kvx": one line per row, issue*=*numbers*=*红1, CR LF.
namespace DrawListFile {
inline const QString fileName = QStringLiteral("list.kvx");

enum class LoadResult {
    Missing,   // no ordinary file at the path: an empty start
    Loaded,
    Unreadable // the file is there but could not be read
};

// The rows of a file's text, in order; lines end at CR LF, a lone CR or a lone LF.
// Lines without two "*=*" or with a blank issue are skipped; keys are not checked here.
std::vector<DrawRow> parse(const QString &text);
// The file's text for these rows; an empty list is one empty line.
QByteArray serialize(const DrawList &list);

// Appends the file's rows to the list (the first line with an issue wins).
LoadResult load(const QString &path, DrawList &list);
// Replaces the file whole; false (and the old file untouched) when the write fails.
bool save(const QString &path, const DrawList &list);
} // namespace DrawListFile
