#include "common/drawline.h"

#include "common/ballnumbers.h"
#include "common/textutil.h"

#include <algorithm>
#include <array>
#include <limits>

// A ball field: ASCII digits only, within the 32-bit range. Signs, decimal points and other
// scripts' digits are refused, so nothing but a whole number becomes a ball.
std::optional<qint32> ballNumber(QStringView field)
{
    if (field.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(value);
}

bool onlyDigits(QStringView text)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), digit);
}

QString joinTwoDigits(std::span<const qint32> numbers)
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

    std::array<qint32, 8> balls = { 0, 0, 0, 0, 0, 0, 0, 0 }; // a missing second blue stays 0: "00"
    for (size_t i = 1; i <= 6; ++i) {
        const std::optional<qint32> ball = ballNumber(fields[i]);
        if (!ball)
            return std::nullopt;
        balls[i - 1] = *ball;
    }
    排序6个号码(std::span<qint32>(balls.data(), 6)); // the blues keep their order
    // An empty blue field (two blanks before the blue) is left out; the draw keeps its other blue.
    size_t written = 6;
    for (size_t i = 7; i < size_t(count); ++i) {
        if (fields[i].isEmpty())
            continue;
        const std::optional<qint32> ball = ballNumber(fields[i]);
        if (!ball)
            return std::nullopt;
        balls[written++] = *ball;
    }
    if (count == 8)
        ++written; // the "00" of the missing second blue

    DrawRow row;
    row.cells[DrawList::IssueColumn] = fields[0].toString();
    row.key = DrawList::keyFor(row.cells[DrawList::IssueColumn]);
    row.cells[DrawList::NumbersColumn] = joinTwoDigits(std::span<const qint32>(balls.data(), written));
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
    if (rows.empty())
        return 0;
    // appendRows skips a key already listed or met earlier in the batch: the first line wins.
    return list.appendRows(std::move(rows));
}
