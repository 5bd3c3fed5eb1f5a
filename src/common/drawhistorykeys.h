#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class DrawList;

// The number texts of the past draws, cut to the six reds (历史6球号码, the first 17
// characters) and to the reds with the first blue (历史7球号码, the first 20), in draw-list
// order, duplicates kept. Rebuilt each time a prediction window opens.
//
// A lookup answers exactly what a scan for the first key that contains the group (ignoring
// letter case) would answer, but through hash sets: the generator's texts are as long as the
// longest key, so a hit is an equal key and costs the same over 100 draws or 100,000. Keys
// of two-digit numbers with single blanks, as draws are written, are held as integers in
// one flat table, so a lookup touches one cache line.
class DrawHistoryKeys
{
public:
    static constexpr int sixBallLength = 17;
    static constexpr int sevenBallLength = 20;

    // Replaces both collections by the keys of these number texts.
    void rebuild(const QStringList &numberTexts);

    const QStringList &历史6球号码() const { return m_keys[0].keys; }
    const QStringList &历史7球号码() const { return m_keys[1].keys; }

    // True when a key of the chosen collection (withBlue: 历史7球号码) contains the group.
    bool contains(const QString &group, bool withBlue) const;

private:
    // Open addressing over integer codes, at most half full.
    struct CodeSet
    {
        std::vector<quint64> table;
        int shift = 64;
        void build(const std::vector<quint64> &codes);
        bool contains(quint64 code) const;
    };
    struct Collection
    {
        QStringList keys;
        qsizetype keyLength = 0;
        // Full-length keys of two-digit numbers and single blanks, as codes.
        CodeSet codes;
        // The other keys that are plain ASCII, lower-cased, by substring length: for each
        // length n the set of every n-character piece of every such key. The full length is
        // built with the keys (codes excepted); shorter lengths, from all ASCII keys, on
        // first use.
        mutable QHash<qsizetype, QSet<QString>> pieces;
        // Keys with other characters, where case folding is Unicode's: always scanned.
        QStringList otherKeys;
        void rebuild(QStringList newKeys, qsizetype keyLength);
        bool contains(const QString &group) const;
    };
    Collection m_keys[2];
};

// Rebuilds the keys from the draw list's number texts in display order, each trimmed of
// blanks at both ends.
void 加载历史号码(DrawHistoryKeys &keys, const DrawList &list);

// The history rule: whether a past draw in the keys already holds the group. kind false: the
// six reds (a 17-character group); true: the reds and the first blue (a 20-character group
// with single blanks).
bool 是否历史开过奖(const DrawHistoryKeys &keys, const QString &group, bool kind);
