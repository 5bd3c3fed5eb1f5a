#pragma once

#include "common/drawlist.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>

// Draws entering the list as lines of text: the batch import and the web import both hand
// their lines to 添加一行开奖号码.

// One line of import text ("2007024 08 09 17 25 27 32 06 15", commas as blanks) as the row it
// makes: key, issue and an eight-number text with "00" for a missing second blue; an empty blue
// field among nine is left out of the text. nullopt for a line that is not 8 or 9 fields, or
// whose red fields and non-empty blue fields are not all whole numbers.
std::optional<DrawRow> parseDrawLine(const QString &line);

// Parses one line and appends its row after the last one. A line it cannot use, or whose issue
// is in the list already, leaves the list unchanged. True when a row was added.
bool 添加一行开奖号码(DrawList &list, const QString &line);

// The same for many lines, in order, appended with one model update so a pasted history of
// any length goes in at once. Returns how many rows were added.
int addDrawLines(DrawList &list, const QStringList &lines);

// A ball field: ASCII digits only, within the 32-bit range; nullopt otherwise.
std::optional<qint32> ballNumber(QStringView field);
// True for a non-empty text of ASCII digits only.
bool onlyDigits(QStringView text);
// The numbers with two digits each, one blank between them.
QString joinTwoDigits(std::span<const qint32> numbers);
