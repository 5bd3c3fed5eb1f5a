#pragma once

#include "main/drawlist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// Draws entering the list by hand or as pasted lines. No QtWidgets here: the windows only bind.

// Puts elements 0..5 into ascending numeric order in place; further elements keep their values.
// With fewer than six elements, those there are sorted.
void 排序6个号码(std::span<qint32> numbers);
// The same on a copy, returned whole, for callers that assign the result back.
QList<qint32> 排序6个号码(QList<qint32> numbers);

// One line of import text ("2007024 08 09 17 25 27 32 06 15", commas as blanks) as the row it
// makes: key, issue and an eight-number text with "00" for a missing second blue. nullopt for a
// line that is not 8 or 9 fields, or whose ball fields are not all whole numbers.
std::optional<DrawRow> parseDrawLine(const QString &line);

// Parses one line and appends its row after the last one. A line it cannot use, or whose issue
// is in the list already, leaves the list unchanged. True when a row was added.
bool 添加一行开奖号码(DrawList &list, const QString &line);

// The same for many lines, in order, appended with one model update so a pasted history of
// any length goes in at once. Returns how many rows were added.
int addDrawLines(DrawList &list, const QStringList &lines);

// The add window's check of what was typed, and the number text it builds.
struct DrawEntry
{
    enum class Problem { None, Incomplete, NotNumeric, TooFewNumbers, EmptyPlace };
    Problem problem = Problem::None;
    QString issue;      // trimmed
    QString numberText; // six reds ascending, then every further number in the order typed
};
DrawEntry checkDrawEntry(const QString &issue, const QString &numbers);
// The critical message for a refused entry; empty for Problem::None.
QString drawEntryMessage(DrawEntry::Problem problem);
