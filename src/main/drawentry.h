#pragma once

#include <QString>

// The add window's check of what was typed, and the number text it builds.
struct DrawEntry
{
    enum class Problem { None, Incomplete, NotNumeric, TooFewNumbers, EmptyPlace };
    Problem problem = Problem::None;
    QString issue; // trimmed
    QString numberText; // six reds ascending, then every further number in the order typed
};
DrawEntry checkDrawEntry(const QString &issue, const QString &numbers);
// The critical message for a refused entry; empty for Problem::None.
QString drawEntryMessage(DrawEntry::Problem problem);
