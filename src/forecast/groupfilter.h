#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The group-list filters, without a window: the exclusion filter of 号码组过滤 and the
// remainder-by-three test of 除3余数过滤.

// Called after every 100 lines of a long pass, so a window can let its events run; answering
// false stops the run.
using FilterYield = std::function<bool()>;

// Trimmed (blanks only), non-blank pieces of the text split at CR LF, each ended by CR LF, in
// their order; nullopt when the yield stopped the pass.
std::optional<QString> tidyGroupLines(const QString &text, const FilterYield &yield = {});

// The exclusion filter. Each line of exclusions (split at CR LF), trimmed of blanks, deletes
// every occurrence of itself from the existing text, ignoring letter case, left to right; each
// deletion works on the result of the previous ones. What remains is then tidied into lines.
// Deletes text, not whole lines: an excluded group also disappears from inside a longer line.
std::optional<QString> excludeGroups(const QString &existing, const QString &exclusions, const FilterYield &yield = {});

// The newest draw's reds and their remainders by 3, as the remainder window shows them.
struct RemainderPattern
{
    QString reds; // its first 18 characters, trimmed: "01 05 12 20 28 33"
    QString remainders; // "1 2 0 2 1 0"
    QStringList 上期余数; // the remainders in position order
    // False when the draw does not start with six whole numbers; the fields are then empty
    // and no line passes.
    bool usable = false;
};
RemainderPattern 上期余数Of(const QString &numberText);

// The two-digit numbers 01..33 with remainder 0, 1 and 2, ascending, one blank between them.
std::array<QString, 3> 余数号码();

// True when the trimmed line has exactly six fields (split at single blanks) and each field
// occurs in the class text of the remainder at its position (a substring test ignoring case).
bool 号码是否合格(const QString &line, const QStringList &上期余数, const std::array<QString, 3> &classes);

// The trimmed, non-blank lines of groups that pass 号码是否合格, each ended by CR LF.
QString 除3余数过滤(const QString &groups, const QStringList &上期余数, const std::array<QString, 3> &classes);
