/*
 * Finds out whether a group occurs in past draws by hash lookup where it can. Rebuilding cuts each
 * text to two lengths and sorts the keys by form into integer codes, lower-cased texts or texts to
 * scan; a lookup then tries the stores that could hold the group. Lookups also fill a mutable
 * cache, so threads sharing one object need a lock around them.
 */
#include "common/drawhistorykeys.h"

#include "common/drawlist.h"
#include "common/textutil.h"
#include "platform/textencoding.h"

namespace {
// No real code can equal this: nine pairs of digits stay below 10^18, far under the 64-bit
// maximum.
constexpr quint64 noCode = ~quint64(0);

// "dd dd ... dd": a code in base 100 of the numbers; noCode for any other text.
quint64 numbersCode(const QString &text)
{
    const qsizetype size = text.size();
    // Pairs with single blanks take 3n - 1 characters, such as 17 for six and 20 for seven, so the
    // remainder is 2.
    if (size % 3 != 2 || size > 3 * 9 - 1)
        return noCode;
    const QChar *c = text.constData();
    quint64 code = 0;
    for (qsizetype at = 0; at < size; at += 3) {
        if (c[at] < QLatin1Char('0') || c[at] > QLatin1Char('9') || c[at + 1] < QLatin1Char('0')
            || c[at + 1] > QLatin1Char('9') || (at + 2 < size && c[at + 2] != QLatin1Char(' ')))
            return noCode;
        // "01 02 03" runs through 1 and 102 to 10203. "01" and "00 01" both give 1, so only codes
        // from texts of equal length may be compared.
        code = code * 100 + quint64(c[at].unicode() - '0') * 10 + quint64(c[at + 1].unicode() - '0');
    }
    return code;
}

// For ASCII text Qt's case-insensitive match is exactly this folding.
QString asciiLower(const QString &text)
{
    for (QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return text.toLower();
    }
    return text;
}
} // namespace

void DrawHistoryKeys::CodeSet::build(const std::vector<quint64> &codes)
{
    int bits = 4;
    // The table is at least twice the number of codes: 100 codes take 256 slots. The free slots
    // are what ends every probe.
    while ((size_t(1) << bits) < codes.size() * 2)
        ++bits;
    shift = 64 - bits;
    table.assign(size_t(1) << bits, noCode);
    const size_t mask = table.size() - 1;
    for (quint64 code : codes) {
        // The shift keeps the top bits of the product, which gives an index from 0 to the table
        // size less one.
        size_t at = size_t((code * 0x9e3779b97f4a7c15ULL) >> shift);
        // A taken slot sends the code to the next one, wrapping at the end; a duplicate stops at
        // its own slot and is stored once.
        while (table[at] != noCode && table[at] != code)
            at = (at + 1) & mask;
        table[at] = code;
    }
}

bool DrawHistoryKeys::CodeSet::contains(quint64 code) const
{
    // Before the first build shift is still 64, which would be undefined for a 64-bit value.
    if (table.empty())
        return false;
    const size_t mask = table.size() - 1;
    for (size_t at = size_t((code * 0x9e3779b97f4a7c15ULL) >> shift);; at = (at + 1) & mask) {
        if (table[at] == code)
            return true;
        // Insertion would have used this free slot, so the code is absent.
        if (table[at] == noCode)
            return false;
    }
}

void DrawHistoryKeys::Collection::rebuild(QStringList newKeys, qsizetype length)
{
    keys = std::move(newKeys);
    keyLength = length;
    pieces.clear();
    otherKeys.clear();
    std::vector<quint64> wholeCodes;
    wholeCodes.reserve(size_t(keys.size()));
    // Creates the full-length entry even if it stays empty, so a lookup of that length does not
    // build it again.
    QSet<QString> &whole = pieces[keyLength];
    // A short ASCII key gets no entry here: it cannot contain a full-length group, and shorter
    // groups reach it through keys.
    for (const QString &key : std::as_const(keys)) {
        if (!isAscii(key)) {
            otherKeys.append(key);
        } else if (key.size() == keyLength) {
            const quint64 code = numbersCode(key);
            if (code != noCode)
                wholeCodes.push_back(code);
            else
                whole.insert(asciiLower(key));
        }
    }
    codes.build(wholeCodes);
}

bool DrawHistoryKeys::Collection::contains(const QString &group) const
{
    // Unicode folding can match a non-ASCII letter with an ASCII one, as the Kelvin sign with k,
    // so all keys are scanned.
    if (!isAscii(group)) {
        for (const QString &key : keys) {
            if (key.contains(group, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
    for (const QString &key : otherKeys) {
        if (key.contains(group, Qt::CaseInsensitive))
            return true;
    }
    // An empty text is part of any key, so one key is enough.
    if (group.isEmpty())
        return !keys.isEmpty();

    if (group.size() == keyLength) {
        const quint64 code = numbersCode(group);
        // This answer is final: an ASCII key of the same length matches only if it has the same
        // code.
        if (code != noCode)
            return codes.contains(code);
    }
    auto found = pieces.constFind(group.size());
    if (found == pieces.constEnd()) {
        QSet<QString> set;
        for (const QString &key : keys) {
            if (!isAscii(key))
                continue;
            const QString lower = asciiLower(key);
            // A 17-character key yields 16 pieces of two characters. A group longer than the key
            // yields none.
            for (qsizetype at = 0; at + group.size() <= lower.size(); ++at)
                set.insert(lower.mid(at, group.size()));
        }
        found = pieces.insert(group.size(), std::move(set));
    }
    return found->contains(asciiLower(group));
}

void DrawHistoryKeys::rebuild(const QStringList &numberTexts)
{
    QStringList six;
    QStringList seven;
    six.reserve(numberTexts.size());
    seven.reserve(numberTexts.size());
    for (const QString &text : numberTexts) {
        // Trimming comes before the cut, as a leading blank would otherwise push the last digit
        // out of the key.
        const QString trimmed = trimBlanks(text);
        six.append(trimmed.left(sixBallLength));
        seven.append(trimmed.left(sevenBallLength));
    }
    m_keys[0].rebuild(std::move(six), sixBallLength);
    m_keys[1].rebuild(std::move(seven), sevenBallLength);
}

bool DrawHistoryKeys::contains(const QString &group, bool withBlue) const
{
    return m_keys[withBlue ? 1 : 0].contains(group);
}

void 加载历史号码(DrawHistoryKeys &keys, const DrawList &list)
{
    QStringList texts;
    texts.reserve(list.count());
    for (int row = 0; row < list.count(); ++row)
        texts.append(list.numberText(row));
    keys.rebuild(texts);
}

bool 是否历史开过奖(const DrawHistoryKeys &keys, const QString &group, bool kind)
{
    return keys.contains(group, kind);
}
