/*
 * Turns text into draws by two routes. Pasted lines go through parseDrawLine, which drops an
 * unusable line without a reason, and then into the DrawList singly or as a batch; typed entries
 * go through checkDrawEntry, which names the problem and leaves the list alone. Both routes read
 * balls with wholeNumber, sort just the first six and write them with joinTwoDigits, so they give
 * the same text form. Repeated issues are caught by the DrawList, not by the parsing.
 */
#include "main/drawline.h"

#include "common/textutil.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {
// A ball field: ASCII digits only, within the 32-bit range. Signs, decimal points and other
// scripts' digits are refused, so nothing but a whole number becomes a ball.
std::optional<qint32> wholeNumber(QStringView field)
{
    if (field.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Testing after each digit keeps value at or below 2147483647, so the next multiplication
        // by ten cannot overflow 64 bits however long the field is. Leading zeros do no harm:
        // "007" gives 7.
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(value);
}

// False for an empty text, which all_of alone would accept.
bool onlyDigits(const QString &text)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), digit);
}

template <class Numbers> QString joinTwoDigits(const Numbers &numbers)
{
    QString text;
    text.reserve(qsizetype(numbers.size()) * 3);
    for (qint32 n : numbers) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        if (n >= 0 && n < 10) {
            text += QLatin1Char('0');
            text += QLatin1Char(char('0' + n));
        } else {
            text += twoDigits(n);
        }
    }
    return text;
}
} // namespace

void 排序6个号码(std::span<qint32> numbers)
{
    std::sort(numbers.begin(), numbers.begin() + std::min<std::size_t>(numbers.size(), 6));
}

QList<qint32> 排序6个号码(QList<qint32> numbers)
{
    // data() on the by-value list detaches it from the caller's shared copy, so the sort never
    // touches the original.
    排序6个号码(std::span<qint32>(numbers.data(), size_t(numbers.size())));
    return numbers;
}

std::optional<DrawRow> parseDrawLine(const QString &line)
{
    // Commas count as blanks; the fields are read in place, as a paste may hold many lines.
    const auto isSeparator = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(','); };
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isSeparator(line.at(begin)))
        ++begin;
    while (end > begin && isSeparator(line.at(end - 1)))
        --end;
    if (begin == end)
        return std::nullopt;

    std::array<QStringView, 9> fields;
    qsizetype count = 0;
    const QStringView text = QStringView(line).mid(begin, end - begin);
    qsizetype start = 0;
    // Runs one step past the last character so that the final field is closed as well. Two
    // separators in a row make an empty field, so a line with "08, 09" in it is refused.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text.at(i)))
            continue;
        if (count == qsizetype(fields.size()))
            return std::nullopt; // more than nine fields
        fields[size_t(count++)] = text.mid(start, i - start);
        start = i + 1;
    }
    if (count != 8 && count != 9)
        return std::nullopt;

    std::array<qint32, 8> balls = {0, 0, 0, 0, 0, 0, 0, 0}; // a missing second blue stays 0: "00"
    // Field 0 is the issue, so field i goes to balls[i - 1]: eight fields fill places 0 to 6, nine
    // fill all eight. The issue itself is not checked for digits.
    for (qsizetype i = 1; i < count; ++i) {
        const std::optional<qint32> ball = wholeNumber(fields[size_t(i)]);
        if (!ball)
            return std::nullopt;
        balls[size_t(i - 1)] = *ball;
    }
    排序6个号码(std::span<qint32>(balls.data(), 6)); // the blues keep their order

    DrawRow row;
    row.cells[DrawList::IssueColumn] = fields[0].toString();
    row.key = DrawList::keyFor(row.cells[DrawList::IssueColumn]);
    row.cells[DrawList::NumbersColumn] = joinTwoDigits(balls);
    return row;
}

bool 添加一行开奖号码(DrawList &list, const QString &line)
{
    const std::optional<DrawRow> row = parseDrawLine(line);
    if (!row || !list.append(row->key, row->cells[DrawList::IssueColumn], row->cells[DrawList::NumbersColumn]))
        return false;
    list.setCell(list.count() - 1, DrawList::FirstBallColumn, QString());
    return true;
}

int addDrawLines(DrawList &list, const QStringList &lines)
{
    std::vector<DrawRow> rows;
    rows.reserve(size_t(lines.size()));
    for (const QString &line : lines)
        if (std::optional<DrawRow> row = parseDrawLine(line))
            rows.push_back(std::move(*row));
    // Returns before appendRows, which resets the model even when it adds nothing.
    if (rows.empty())
        return 0;
    // appendRows skips a key already listed or met earlier in the batch: the first line wins.
    return list.appendRows(std::move(rows));
}

DrawEntry checkDrawEntry(const QString &issue, const QString &numbers)
{
    DrawEntry entry;
    entry.issue = trimBlanks(issue);
    const QString typed = trimBlanks(numbers);
    if (entry.issue.isEmpty() || typed.isEmpty()) {
        entry.problem = DrawEntry::Problem::Incomplete;
        return entry;
    }
    // Just the blank is taken out before the test, so a comma or a tab between two numbers counts
    // as not numeric.
    if (!onlyDigits(entry.issue) || !onlyDigits(QString(typed).remove(QLatin1Char(' ')))) {
        entry.problem = DrawEntry::Problem::NotNumeric;
        return entry;
    }

    const QStringList fields = splitAtBlanks(typed);
    QList<qint32> values;
    values.reserve(fields.size());
    int present = 0;
    for (const QString &field : fields) {
        if (field.isEmpty()) {
            // The 0 keeps values and fields in step, index for index; it never reaches the text,
            // as empty fields are refused or skipped below.
            values.append(0);
            continue;
        }
        const std::optional<qint32> value = wholeNumber(field);
        if (!value) { // more digits than any ball could have
            entry.problem = DrawEntry::Problem::NotNumeric;
            return entry;
        }
        values.append(*value);
        ++present;
    }
    // The count comes before the look at places: five numbers with a double blank report
    // TooFewNumbers, and six guarantee that begin() + 6 exists.
    if (present < 6) {
        entry.problem = DrawEntry::Problem::TooFewNumbers;
        return entry;
    }
    if (std::any_of(fields.begin(), fields.begin() + 6, [](const QString &f) { return f.isEmpty(); })) {
        entry.problem = DrawEntry::Problem::EmptyPlace;
        return entry;
    }

    排序6个号码(std::span<qint32>(values.data(), 6));
    // Typed "9 8 7 6 5 4 3 1" ends as "04 05 06 07 08 09 03 01": six sorted, the rest as typed.
    QList<qint32> kept = values.mid(0, 6);
    for (qsizetype i = 6; i < fields.size(); ++i)
        if (!fields.at(i).isEmpty())
            kept.append(values.at(i));
    entry.numberText = joinTwoDigits(kept);
    return entry;
}

QString drawEntryMessage(DrawEntry::Problem problem)
{
    switch (problem) {
    case DrawEntry::Problem::None: return QString();
    case DrawEntry::Problem::Incomplete: return QStringLiteral("信息不完整。");
    case DrawEntry::Problem::NotNumeric: return QStringLiteral("信息必须都是数字。");
    case DrawEntry::Problem::TooFewNumbers:
        return QStringLiteral("彩票号码不足6个：请先输入6个红色球号码，再输入蓝色球号码，号码之间用空格隔开。");
    case DrawEntry::Problem::EmptyPlace:
        return QStringLiteral("前6个红色球号码之间只能用一个空格隔开，请删除多余的空格。");
    }
    return QString();
}
