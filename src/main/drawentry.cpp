/*
 * Turns two typed texts, an issue and a row of ball numbers, into a DrawEntry that holds either
 * tidy text or the reason for refusal. checkDrawEntry tests in a fixed order and stops at the
 * first failure, so one problem is reported at a time, and drawEntryMessage puts it into words.
 * numberText is filled only once all the tests have passed.
 */
#include "main/drawentry.h"

#include "common/ballnumbers.h"
#include "common/drawline.h"
#include "common/textutil.h"

#include <algorithm>

DrawEntry checkDrawEntry(const QString &issue, const QString &numbers)
{
    DrawEntry entry;
    entry.issue = trimBlanks(issue);
    const QString typed = trimBlanks(numbers);
    if (entry.issue.isEmpty() || typed.isEmpty()) {
        entry.problem = DrawEntry::Problem::Incomplete;
        return entry;
    }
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
            // The 0 holds the place, so values and fields share one index; without it the copy
            // from position 6 on would pick wrong numbers.
            values.append(0);
            continue;
        }
        const std::optional<qint32> value = ballNumber(field);
        if (!value) { // more digits than any ball could have
            entry.problem = DrawEntry::Problem::NotNumeric;
            return entry;
        }
        values.append(*value);
        ++present;
    }
    if (present < 6) {
        entry.problem = DrawEntry::Problem::TooFewNumbers;
        return entry;
    }
    // At least six filled fields are certain here, so begin() + 6 is in range. Six numbers with
    // two blanks after the second make seven fields with the third one empty, which is refused.
    if (std::any_of(fields.begin(), fields.begin() + 6, [](const QString &f) { return f.isEmpty(); })) {
        entry.problem = DrawEntry::Problem::EmptyPlace;
        return entry;
    }

    排序6个号码(std::span<qint32>(values.data(), 6));
    QList<qint32> kept = values.mid(0, 6);
    for (qsizetype i = 6; i < fields.size(); ++i)
        if (!fields.at(i).isEmpty())
            kept.append(values.at(i));
    entry.numberText = joinTwoDigits(std::span<const qint32>(kept.data(), size_t(kept.size())));
    return entry;
}

QString drawEntryMessage(DrawEntry::Problem problem)
{
    switch (problem) {
    case DrawEntry::Problem::None:
        return QString();
    case DrawEntry::Problem::Incomplete:
        return QStringLiteral("信息不完整。");
    case DrawEntry::Problem::NotNumeric:
        return QStringLiteral("信息必须都是数字。");
    case DrawEntry::Problem::TooFewNumbers:
        return QStringLiteral("彩票号码不足6个：请先输入6个红色球号码，再输入蓝色球号码，号码之间用空格隔开。");
    case DrawEntry::Problem::EmptyPlace:
        return QStringLiteral("前6个红色球号码之间只能用一个空格隔开，请删除多余的空格。");
    }
    return QString();
}
