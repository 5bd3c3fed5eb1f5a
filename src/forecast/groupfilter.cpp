#include "forecast/groupfilter.h"

#include "common/textutil.h"

#include <QChar>
#include <QStringMatcher>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const QString crlf = QStringLiteral("\r\n");
constexpr int yieldEvery = 100;

// Counts one more line of a pass; false when the yield at a multiple of 100 asked to stop.
bool countLine(int &counter, const FilterYield &yield)
{
    ++counter;
    return counter % yieldEvery != 0 || !yield || yield();
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// The unit the index compares, chosen so that two texts Qt calls equal ignoring case always
// give equal units: BMP characters by their case folding (what Qt compares), surrogates all
// alike, since Qt folds them in pairs. Unequal texts may share units; every hit is verified.
inline char16_t foldedUnit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    if (QChar::isSurrogate(c))
        return 0xD800;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// Every 8 characters of a line make one entry of the index. Shorter exclusion lines are rare
// (a single number, a pair) and are answered by a scan of all lines.
constexpr qsizetype gramLength = 8;
constexpr quint64 gramBase = 0x100000001b3ULL;

constexpr quint64 gramTopWeight()
{
    quint64 w = 1;
    for (qsizetype i = 1; i < gramLength; ++i)
        w *= gramBase;
    return w;
}

// The index keeps 32 bits of a gram's hash: a collision only adds a line to verify.
inline quint32 gramKey(quint64 h)
{
    return quint32((h * 0x9E3779B97F4A7C15ULL) >> 32);
}

// Calls f with the key and the offset of every gram of the text, left to right.
template <typename F> void forEachGram(const QString &text, F f)
{
    const qsizetype n = text.size();
    if (n < gramLength)
        return;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    constexpr quint64 top = gramTopWeight();
    quint64 h = 0;
    for (qsizetype i = 0; i < gramLength; ++i)
        h = h * gramBase + foldedUnit(p[i]);
    f(gramKey(h), qsizetype(0));
    for (qsizetype i = gramLength; i < n; ++i) {
        h = (h - foldedUnit(p[i - gramLength]) * top) * gramBase + foldedUnit(p[i]);
        f(gramKey(h), i - gramLength + 1);
    }
}

// The working text held as its lines (the pieces between CR LF) with an index from grams to
// the lines that hold them. An exclusion line without CR or LF can only match inside one
// line, and replacing inside each line gives the same text as replacing in the whole text, so
// the index answers such a line by visiting only the lines that can hold it.
class LineIndex
{
public:
    explicit LineIndex(const QString &text)
        : m_lines(text.split(crlf))
    {
    }

    QString joined() const { return m_lines.join(crlf); }

    // Replaces the working text (after a deletion that may have joined or split lines).
    void reset(const QString &text)
    {
        m_lines = text.split(crlf);
        m_indexed = false;
    }

    // Deletes every occurrence of a needle that holds neither CR nor LF.
    void deleteEverywhere(const QString &needle)
    {
        // The same matcher as QString::replace, so a line is changed exactly when replace would.
        const QStringMatcher matcher(needle, Qt::CaseInsensitive);
        if (needle.size() < gramLength) {
            for (qsizetype i = 0; i < m_lines.size(); ++i)
                deleteIn(quint32(i), needle, matcher);
            return;
        }
        if (!m_indexed)
            build();

        // A line that holds the needle holds all its grams. The rarest gram and the rarest
        // one apart from it (adjacent grams share most of their text) bound the lines to visit.
        m_needleGrams.clear();
        bool absent = false;
        forEachGram(needle, [&](quint32 key, qsizetype offset) {
            if (absent)
                return;
            const size_t count = baseCount(key) + addedCount(key);
            absent = count == 0;
            m_needleGrams.push_back({ count, offset, key });
        });
        if (absent)
            return;
        const auto byCount = [](const NeedleGram &a, const NeedleGram &b) { return a.count < b.count; };
        const NeedleGram rarest = *std::min_element(m_needleGrams.begin(), m_needleGrams.end(), byCount);
        const NeedleGram *second = nullptr;
        for (const NeedleGram &gram : m_needleGrams) {
            if (gram.key == rarest.key)
                continue;
            const bool apart = std::abs(gram.offset - rarest.offset) >= gramLength;
            const bool secondApart = second && std::abs(second->offset - rarest.offset) >= gramLength;
            if (!second || (apart && !secondApart) || (apart == secondApart && gram.count < second->count))
                second = &gram;
        }

        if (m_stamp > std::numeric_limits<quint32>::max() - 2) {
            std::fill(m_seen.begin(), m_seen.end(), 0);
            m_stamp = 0;
        }
        const quint32 marked = ++m_stamp;
        const quint32 taken = ++m_stamp;
        if (second)
            forEachLineOf(second->key, [&](quint32 line) { m_seen[line] = marked; });
        m_candidates.clear();
        forEachLineOf(rarest.key, [&](quint32 line) {
            if (m_seen[line] == taken || (second && m_seen[line] != marked))
                return;
            m_seen[line] = taken;
            m_candidates.push_back(line);
        });
        // Deleting adds entries to the index, so the candidates are taken first.
        for (const quint32 line : m_candidates)
            deleteIn(line, needle, matcher);
    }

private:
    void build()
    {
        // Entries are (key << 32 | line), made in line order; a stable sort on the key keeps
        // each key's lines ascending.
        std::vector<quint64> entries;
        qsizetype total = 0;
        for (const QString &line : std::as_const(m_lines))
            total += std::max<qsizetype>(0, line.size() - gramLength + 1);
        entries.reserve(size_t(total));
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            forEachGram(
                m_lines.at(i), [&](quint32 key, qsizetype) { entries.push_back(quint64(key) << 32 | quint32(i)); });
        sortByKey(entries);
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());

        m_keys.clear();
        m_starts.clear();
        m_postings.clear();
        m_postings.reserve(entries.size());
        for (const quint64 entry : entries) {
            const quint32 key = quint32(entry >> 32);
            if (m_keys.empty() || m_keys.back() != key) {
                m_keys.push_back(key);
                m_starts.push_back(m_postings.size());
            }
            m_postings.push_back(quint32(entry));
        }
        m_starts.push_back(m_postings.size());
        m_added.clear();
        m_seen.assign(size_t(m_lines.size()), 0);
        m_stamp = 0;
        m_indexed = true;
    }

    // Two stable passes of 16 bits over the key half.
    static void sortByKey(std::vector<quint64> &entries)
    {
        std::vector<quint64> buffer(entries.size());
        for (const int shift : { 32, 48 }) {
            std::vector<size_t> starts(65537, 0);
            for (const quint64 entry : entries)
                ++starts[((entry >> shift) & 0xFFFF) + 1];
            for (size_t d = 1; d < starts.size(); ++d)
                starts[d] += starts[d - 1];
            for (const quint64 entry : entries)
                buffer[starts[(entry >> shift) & 0xFFFF]++] = entry;
            entries.swap(buffer);
        }
    }

    std::pair<size_t, size_t> baseRange(quint32 key) const
    {
        const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        if (it == m_keys.end() || *it != key)
            return { 0, 0 };
        const size_t k = size_t(it - m_keys.begin());
        return { m_starts[k], m_starts[k + 1] };
    }
    size_t baseCount(quint32 key) const
    {
        const auto [begin, end] = baseRange(key);
        return end - begin;
    }
    size_t addedCount(quint32 key) const
    {
        const auto it = m_added.find(key);
        return it == m_added.end() ? 0 : it->second.size();
    }

    template <typename F> void forEachLineOf(quint32 key, F f) const
    {
        const auto [begin, end] = baseRange(key);
        for (size_t k = begin; k < end; ++k)
            f(m_postings[k]);
        if (const auto it = m_added.find(key); it != m_added.end())
            for (const quint32 line : it->second)
                f(line);
    }

    void deleteIn(quint32 i, const QString &needle, const QStringMatcher &matcher)
    {
        QString &line = m_lines[qsizetype(i)];
        if (matcher.indexIn(line) < 0)
            return;
        line.replace(needle, QString(), Qt::CaseInsensitive);
        // A deletion can bring characters together that no entry of the index holds yet.
        if (m_indexed)
            forEachGram(line, [&](quint32 key, qsizetype) { m_added[key].push_back(i); });
    }

    QStringList m_lines;
    bool m_indexed = false;
    struct NeedleGram
    {
        size_t count;
        qsizetype offset;
        quint32 key;
    };

    // The index as built: sorted gram keys, each with its run of line numbers in m_postings.
    std::vector<quint32> m_keys;
    std::vector<size_t> m_starts;
    std::vector<quint32> m_postings;
    // Grams of lines changed since the build; entries may repeat or be stale.
    std::unordered_map<quint32, std::vector<quint32>> m_added;
    std::vector<quint32> m_seen;
    quint32 m_stamp = 0;
    std::vector<quint32> m_candidates;
    std::vector<NeedleGram> m_needleGrams;
};

} // namespace

std::optional<QString> tidyGroupLines(const QString &text, const FilterYield &yield)
{
    QString output;
    output.reserve(text.size() + 2);
    int counter = 0;
    for (const QString &piece : text.split(crlf)) {
        const QString line = trimBlanks(piece);
        if (!line.isEmpty()) {
            output += line;
            output += crlf;
        }
        if (!countLine(counter, yield))
            return std::nullopt;
    }
    return output;
}

std::optional<QString> excludeGroups(const QString &existing, const QString &exclusions, const FilterYield &yield)
{
    LineIndex working(existing);
    int counter = 0;
    for (const QString &piece : exclusions.split(crlf)) {
        const QString needle = trimBlanks(piece);
        if (!needle.isEmpty()) {
            if (holdsLineBreak(needle)) {
                // It may join or split lines: delete in the whole text, then re-cut the lines.
                QString whole = working.joined();
                whole.replace(needle, QString(), Qt::CaseInsensitive);
                working.reset(whole);
            } else {
                working.deleteEverywhere(needle);
            }
        }
        if (!countLine(counter, yield))
            return std::nullopt;
    }
    return tidyGroupLines(working.joined(), yield);
}

RemainderPattern 上期余数Of(const QString &numberText)
{
    const QString reds = trimBlanks(numberText.left(18));
    QStringList remainders;
    for (const QString &piece : splitAtBlanks(reds)) {
        const QString number = trimBlanks(piece);
        if (number.isEmpty())
            continue;
        const std::optional<qint32> value = toInt32(number);
        if (!value || *value < 0)
            return {};
        remainders.append(QString::number(*value % 3));
    }
    if (remainders.size() < 6)
        return {};
    RemainderPattern pattern;
    pattern.reds = reds;
    pattern.remainders = remainders.join(QLatin1Char(' '));
    pattern.上期余数 = splitAtBlanks(pattern.remainders);
    pattern.usable = true;
    return pattern;
}

std::array<QString, 3> 余数号码()
{
    std::array<QString, 3> classes;
    for (int n = 1; n <= 33; ++n)
        classes[size_t(n % 3)] += twoDigits(n) + QLatin1Char(' ');
    for (QString &text : classes)
        text = trimBlanks(text);
    return classes;
}

bool 号码是否合格(const QString &line, const QStringList &上期余数, const std::array<QString, 3> &classes)
{
    const QStringList pieces = splitAtBlanks(trimBlanks(line));
    if (pieces.size() != 6 || 上期余数.size() < 6)
        return false;
    for (qsizetype i = 0; i < 6; ++i) {
        const std::optional<qint32> remainder = toInt32(上期余数.at(i));
        if (!remainder || *remainder < 0 || *remainder > 2)
            return false;
        if (!classes[size_t(*remainder)].contains(pieces.at(i), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

QString 除3余数过滤(const QString &groups, const QStringList &上期余数, const std::array<QString, 3> &classes)
{
    QString output;
    for (const QString &piece : groups.split(crlf)) {
        const QString line = trimBlanks(piece);
        if (!line.isEmpty() && 号码是否合格(line, 上期余数, classes)) {
            output += line;
            output += crlf;
        }
    }
    return output;
}
