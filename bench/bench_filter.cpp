// The exclusion filter on a long list: 100,000 existing groups filtered by 10,000 exclusion
// lines, half of them groups of the list and half groups it does not hold.
#include "benchsupport.h"

#include "common/textutil.h"
#include "forecast/groupfilter.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

QString randomGroup(QRandomGenerator &random)
{
    std::array<int, 33> balls;
    for (int i = 0; i < 33; ++i)
        balls[size_t(i)] = i + 1;
    for (int i = 0; i < 6; ++i)
        std::swap(balls[size_t(i)], balls[size_t(i + random.bounded(33 - i))]);
    std::sort(balls.begin(), balls.begin() + 6);
    QStringList numbers;
    for (int i = 0; i < 6; ++i)
        numbers.append(twoDigits(balls[size_t(i)]));
    return numbers.join(QLatin1Char(' '));
}

} // namespace

int main()
{
    QRandomGenerator random(20070124);
    QStringList existing;
    for (int i = 0; i < 100000; ++i)
        existing.append(randomGroup(random));
    QStringList exclusions;
    for (int i = 0; i < 10000; ++i)
        exclusions.append(i % 2 == 0 ? existing.at(random.bounded(existing.size())) : randomGroup(random));

    const QString existingText = existing.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QString exclusionText = exclusions.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");

    qsizetype kept = 0;
    benchMedian("exclusion_100k_by_10k", 5, {},
        [&] { kept = excludeGroups(existingText, exclusionText)->count(QStringLiteral("\r\n")); });
    return kept > 0 ? 0 : 1;
}
