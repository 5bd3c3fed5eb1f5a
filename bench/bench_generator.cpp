// Candidate groups as a prediction window's batch makes them: 10,000 groups with the blue
// and the history rule over 3,500 and 100,000 draws, and 10,000 groups that no candidate can
// meet (2,000 candidates each).
#include "benchsupport.h"

#include "common/ballrange.h"
#include "common/drawhistorykeys.h"
#include "common/textutil.h"
#include "forecast/generator.h"
#include "platform/random.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {
constexpr int groupsWanted = 10000;

QStringList drawTexts(int count, quint64 seed)
{
    Random random = Random::seeded(seed);
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        std::array<int, 6> reds {};
        for (int n = 0; n < 6;) {
            const int red = int(random.uniform() * 33) + 1;
            if (std::find(reds.begin(), reds.begin() + n, red) == reds.begin() + n)
                reds[size_t(n++)] = red;
        }
        std::sort(reds.begin(), reds.end());
        QString text;
        for (int red : reds)
            text += twoDigits(red) + QLatin1Char(' ');
        text += twoDigits(int(random.uniform() * 16) + 1) + QStringLiteral(" 00");
        texts.append(text);
    }
    return texts;
}

// The batch of a prediction window's run: groups joined with CR LF, one event pass per 1000.
void runBatch(ForecastGenerator &generator)
{
    QString text;
    for (int i = 1; i <= groupsWanted; ++i) {
        const QString group = generator.预测号码();
        if (!group.isEmpty())
            text += group + QStringLiteral("\r\n");
        if (i % 1000 == 0)
            QCoreApplication::processEvents();
    }
    if (text.size() == 1)
        std::puts(""); // keeps the result alive
}

void benchGroups(const char *name, int draws)
{
    const BallRangeTable ranges;
    DrawHistoryKeys keys;
    keys.rebuild(drawTexts(draws, 7));
    ForecastGenerator generator(ForecastVariant::Normal, ranges, keys);
    generator.random() = Random::seeded(11);
    generator.预测蓝色球标志 = 1;
    generator.排除历史号码标志 = 1;
    // The keys are built when a window opens; a figure is the run of the button.
    benchMedian(name, 5, {}, [&] { runBatch(generator); });
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    benchGroups("groups_10k_3500_draws", 3500);
    benchGroups("groups_10k_100k_draws", 100000);

    BallRangeTable impossible;
    impossible.min[2] = 20;
    impossible.max[2] = 10;
    const DrawHistoryKeys noKeys;
    ForecastGenerator generator(ForecastVariant::Normal, impossible, noKeys);
    generator.random() = Random::seeded(13);
    // Twenty million candidates take seconds: one run is steady enough.
    benchMedian("impossible_10k", 1, {}, [&] { runBatch(generator); });
    return 0;
}
