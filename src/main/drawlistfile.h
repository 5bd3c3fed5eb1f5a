#pragma once

#include "platform/textencoding.h"

#include <QByteArray>
#include <QString>

#include <vector>

class DrawList;
struct DrawRow;

// The draw-history file "list.kvx": one line per row, issue*=*numbers*=*红1, CR LF.
namespace DrawListFile {
inline const QString fileName = QStringLiteral("list.kvx");

enum class LoadResult {
    Missing, // no ordinary file at the path: an empty start
    Loaded,
    Unreadable // the file is there but could not be read
};

// The rows of a file's text, in order; lines end at CR LF, a lone CR or a lone LF.
// Lines without two "*=*" or with a blank issue are skipped; keys are not checked here.
// filledLines, when given, learns how many lines hold more than blanks.
std::vector<DrawRow> parse(const QString &text, qsizetype *filledLines = nullptr);
// The file's bytes for these rows; an empty list is one empty line.
QByteArray serialize(const DrawList &list, TextEncoding encoding = TextEncoding::Utf8);

// Appends the file's rows to the list (the first line with an issue wins). The file is read as
// UTF-8 when it is valid UTF-8, otherwise as GB18030; encoding, when given, learns which.
LoadResult load(const QString &path, DrawList &list, TextEncoding *encoding = nullptr);
// Replaces the file whole; false (and the old file untouched) when the write fails.
bool save(const QString &path, const DrawList &list, TextEncoding encoding = TextEncoding::Utf8);

// The list file of one run: read once at start-up, written at exit (a run may save more than
// once). The write keeps the encoding the file was read in. Nothing the user had is lost:
// - A file that was there but could not be read is never replaced by what the run holds: the
//   run's list goes beside it under the first free name of "list.kvx.new", "list.kvx.new-2",
//   "list.kvx.new-3"…, chosen at load, and no file already there is ever replaced.
// - When the load passed over lines (malformed, a repeated issue, bytes that decode to no text),
//   the first save that would drop them first keeps the file as read, byte for byte, beside it
//   as "list.kvx.skipped-<yyyyMMdd-hhmmss of the load>"; without that copy the save fails.
class Session
{
public:
    explicit Session(const QString &path)
        : m_path(path)
    {
    }

    LoadResult load(DrawList &list);
    bool save(const DrawList &list);

    QString path() const { return m_path; }
    bool unreadable() const { return m_result == LoadResult::Unreadable; }
    // Where save() writes.
    QString savePath() const;
    // The name of the copy of the file as read, once a save has made it; empty until then.
    QString skippedCopyPath() const { return m_skippedCopy; }

private:
    QString newBase() const;

    QString m_path;
    LoadResult m_result = LoadResult::Missing;
    TextEncoding m_encoding = TextEncoding::Utf8;
    int m_newNumber = 1; // which of the unreadable file's neighbours this run writes
    bool m_newPathOurs = false; // a save of this run made it, so later saves replace it
    QByteArray m_unsaved; // the file as read, while a save would drop some of it
    QString m_loadStamp;
    QString m_skippedCopy;
};
} // namespace DrawListFile
