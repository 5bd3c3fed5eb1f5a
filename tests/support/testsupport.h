#pragma once

#include "forecast/generator.h"
#include "forecast/groupfilter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DrawList;
struct BallRangeTable;

// Empties the test's program folder and settings, so each case starts as a new user.
void resetTestHome();
// A file inside the test's program folder.
QString homeFile(const QString &name);
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

// Runs `body` in a child process whose files may grow to at most maxFileBytes. SIGXFSZ is
// ignored there, so a write past the limit fails with EFBIG as on a full disk. The answer is
// body's own; nullopt when the child did not come back with one (a crash, a failed fork).
std::optional<bool> runWithFileSizeLimit(qint64 maxFileBytes, const std::function<bool()> &body);

// The texts of one column of the list, top to bottom; issuesOf: the issue column.
QStringList columnOf(const DrawList &list, int c);
QStringList issuesOf(const DrawList &list);

// Fills the list with draws 2007001, 2007002, … of these number texts, split into ball columns
// as at start-up.
void fillDraws(DrawList &list, const QStringList &numberTexts);

// Plain values in place of a prediction window, for the generator.
class FixedForecastInputs : public ForecastInputs
{
public:
    QString line;
    BetBounds bounds;
    int eventPasses = 0;
    QString redNumbersLine() const override { return line; }
    BetBounds betBounds() const override { return bounds; }
    void processPendingEvents() override { ++eventPasses; }
};

// The exclusion filter by one scan of the whole text per exclusion line: slow on long lists,
// kept as the plain form that excludeGroups must always agree with.
std::optional<QString> excludeGroupsSequential(
    const QString &existing, const QString &exclusions, const FilterYield &yield = {});

// The filter-number check on each position's whole list text, one text replacement per token:
// slow on large ranges, kept as the plain form that 过滤号码合法 must always agree with.
bool filterCheckWholeText(const QString &excludedLine, const BallRangeTable &ranges);
