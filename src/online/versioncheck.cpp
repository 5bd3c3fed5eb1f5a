/*
 * Builds the two addresses of the version check and decides whether a version text is newer than
 * the running program. versionWeight splits the text, reads each part with wholeNumber and
 * combines them in weigh; isNewerVersion compares the result with ownVersionWeight. A part that
 * cannot be read travels up as nullopt and ends as "not newer".
 */
#include "online/versioncheck.h"

#include "common/textutil.h"
#include "platform/appidentity.h"

#include <QStringList>

#include <limits>

namespace {
// A sign and decimal digits, blanks around; nullopt when it does not fit 64 bits.
std::optional<qint64> wholeNumber(QString part)
{
    part = trimBlanks(part);
    if (part.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (part.at(0) == u'+' || part.at(0) == u'-') {
        negative = part.at(0) == u'-';
        ++i;
    }
    // A sign with no digits after it is not a number.
    if (i == part.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < part.size(); ++i) {
        const QChar c = part.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // Digits are subtracted for a negative number, so the smallest qint64, which has no
        // positive counterpart, can still be read: "-12" runs through 0, -1, -12.
        if (__builtin_mul_overflow(value, qint64(10), &value)
            || __builtin_add_overflow(value, negative ? -digit : digit, &value))
            return std::nullopt;
    }
    return value;
}

// 2.3.45 weighs 20000000 + 30000 + 45 = 20030045. Parts are not capped, so 1.0.10000 weighs the
// same as 1.1.0.
std::optional<qint64> weigh(qint64 major, qint64 minor, qint64 revision)
{
    // In 128 bits, so that only the weight itself has to fit 64 bits, not each product.
    const __int128 sum = __int128(major) * 10000000 + __int128(minor) * 10000 + revision;
    if (sum < std::numeric_limits<qint64>::min() || sum > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return qint64(sum);
}
} // namespace

QString versionFileUrl(const QString &productSite)
{
    // No slash is put between the site and the name, so productSite must end with its own.
    return productSite.isEmpty() ? QString() : productSite + App::exeName() + QStringLiteral("/newver.txt");
}

QString downloadPageUrl(const QString &productSite)
{
    return productSite.isEmpty() ? QString() : productSite + App::exeName() + QStringLiteral("/");
}

bool versionTextUsable(const QString &trimmedBody)
{
    // "12.34.5678" is exactly 10 characters and still passes.
    return !trimmedBody.isEmpty() && trimmedBody.size() <= 10;
}

std::optional<qint64> versionWeight(const QString &text)
{
    QString body = text;
    // A version file usually ends with a line break.
    while (body.endsWith(u'\n') || body.endsWith(u'\r'))
        body.chop(1);
    // "1.2" gives two parts and is refused here; "1..3" gives three, and wholeNumber refuses the
    // empty one.
    const QStringList parts = body.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<qint64> major = wholeNumber(parts.at(0));
    const std::optional<qint64> minor = wholeNumber(parts.at(1));
    const std::optional<qint64> revision = wholeNumber(parts.at(2));
    if (!major || !minor || !revision)
        return std::nullopt;
    return weigh(*major, *minor, *revision);
}

qint64 ownVersionWeight()
{
    return weigh(App::versionMajor(), App::versionMinor(), App::versionRevision()).value_or(0);
}

bool isNewerVersion(const QString &text)
{
    const std::optional<qint64> remote = versionWeight(text);
    return remote && *remote > ownVersionWeight();
}
