#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The new-version check of the start-up splash: the version file under the maker's site holds
// one line "major.minor.revision", weighted major × 10000000 + minor × 10000 + revision.

// 产品网址 & the executable's name & "/newver.txt"; empty when the site is not configured.
QString versionFileUrl(const QString &productSite);
// 产品网址 & the executable's name & "/": where the notice sends the user.
QString downloadPageUrl(const QString &productSite);

// A version file is one short line: a reply longer than this is not read on and names no version.
constexpr qint64 versionReplyLimit = 4096;

// Whether the version file's body, trimmed of blanks, is looked at: not empty, at most 10
// characters.
bool versionTextUsable(const QString &trimmedBody);

// The weight of a version text: exactly three parts split at ".", each a whole decimal number
// with blanks around it and a sign allowed (a line break ending the text counts as a blank).
// nullopt for anything else, and for a part or a weight too large for 64 bits.
std::optional<qint64> versionWeight(const QString &text);
// The program's own version, weighted the same way.
qint64 ownVersionWeight();

// True when the text names a version strictly newer than the program's own.
bool isNewerVersion(const QString &text);
