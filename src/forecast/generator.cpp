/*
 * Draws random number groups until one passes every test or the attempts run out. 预测号码 drives it:
 * 计算彩票组合数 fills the number members and writes them as text, then the tests read either the numbers
 * or that text. Excluded reds act during the draw, the other rules on the finished group. Line and
 * bounds are asked of the inputs object again as the work goes on, so a change in them takes
 * effect within a run.
 */
#include "forecast/generator.h"

#include "common/ballnumbers.h"
#include "common/ballrange.h"
#include "common/drawhistorykeys.h"
#include "common/drawline.h"
#include "common/textutil.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>

namespace {
constexpr int redCount = 6;
constexpr int maxRed = 33;
constexpr int maxBlue = 16;
constexpr int betPrefixLength = 18;

qint32 roundedTimes(double u, int scale)
{
    return qint32(roundHalfEven(scale * u));
}

// Extra reseeds before a draw: 300..1300.
qint32 reseedTarget(Random &random)
{
    return roundedTimes(random.uniform(), 1000) + 300;
}

// Takes 0 to 99 only; a larger value would give a first character that is no digit.
void putTwoDigits(QChar *at, qint32 value)
{
    at[0] = QLatin1Char(char('0' + value / 10));
    at[1] = QLatin1Char(char('0' + value % 10));
}
} // namespace

ForecastInputs::~ForecastInputs() = default;

QString ForecastInputs::redNumbersLine() const
{
    return QString();
}

// With the empty default line there are no hits, and bounds {0, 0} accept exactly that, so the
// defaults let each group pass the bet rule.
BetBounds ForecastInputs::betBounds() const
{
    return BetBounds();
}

void ForecastInputs::processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

ForecastGenerator::ForecastGenerator(
    ForecastVariant variant, const BallRangeTable &ranges, const DrawHistoryKeys &historyKeys, ForecastInputs *inputs)
    : m_variant(variant)
    , m_ranges(ranges)
    , m_historyKeys(historyKeys)
    , m_inputs(inputs)
{
    if (!m_inputs) {
        static ForecastInputs none;
        m_inputs = &none;
    }
}

void ForecastGenerator::readExcludedLine()
{
    const QString line = m_inputs->redNumbersLine();
    if (m_excludedValid && line == m_excludedLine)
        return;
    // Bit n stands for red n, in 64 bits because 33 does not fit in 32. "01 07" clears bits 1 and
    // 7 and leaves 31 reds; a lone "7" clears none, as the search is for "07".
    m_allowed = 0;
    for (int red = 1; red <= maxRed; ++red) {
        if (!line.contains(twoDigits(red), Qt::CaseInsensitive))
            m_allowed |= quint64(1) << red;
    }
    m_excludedLine = line;
    m_excludedValid = true;
}

bool ForecastGenerator::在产生的红色球中查找(qint32 number) const
{
    return std::find(红色球号码.begin(), 红色球号码.begin() + m_drawn, number) != 红色球号码.begin() + m_drawn;
}

bool ForecastGenerator::产生红色球(qint32 n)
{
    n = std::clamp(n, 0, redCount);
    红色球号码.fill(0);
    m_drawn = 0;
    qint32 reseeds = 0;
    while (m_drawn < n) {
        const bool filter = m_variant == ForecastVariant::Filter;
        if (filter) {
            readExcludedLine();
            // Drawn reds are masked out because they cannot come up again. With five reds allowed
            // and six wanted, the test is 5 < 6 and the draw gives up; otherwise the loop would
            // never end.
            quint64 held = 0;
            for (int i = 0; i < m_drawn; ++i)
                held |= quint64(1) << 红色球号码[size_t(i)];
            // Too few reds left to draw: no candidate can be completed under this line.
            if (std::popcount(m_allowed & ~held) < n - m_drawn) {
                红色球号码.fill(0);
                m_drawn = 0;
                return false;
            }
        }

        m_random.reseed();
        const qint32 target = reseedTarget(m_random);
        // The extra reseeds are a running total for the group. After 700, a target of 500 adds
        // none and a target of 900 adds 200.
        if (reseeds < target) {
            m_random.reseed(quint64(target - reseeds));
            reseeds = target;
        }
        // Rounded, not truncated: 1 comes up half as often as 2..33, and 34 is drawn again.
        const qint32 red = roundedTimes(m_random.uniform(), maxRed) + 1;
        if (red > maxRed)
            continue;
        if (filter && !(m_allowed & (quint64(1) << red)))
            continue;
        if (在产生的红色球中查找(red))
            continue;
        红色球号码[size_t(m_drawn++)] = red;
    }
    // The range test goes by position and the gap test by neighbours, so both rely on this order.
    排序6个号码(std::span<qint32>(红色球号码.data(), size_t(m_drawn)));
    return true;
}

qint32 ForecastGenerator::产生蓝色球()
{
    m_random.reseed();
    m_random.reseed(quint64(reseedTarget(m_random)));
    // 17 becomes 16: 16 comes up three times as often as 1.
    return std::min(roundedTimes(m_random.uniform(), maxBlue) + 1, maxBlue);
}

void ForecastGenerator::writeGroupText()
{
    const bool blue = 预测蓝色球标志 == 1;
    // Six pairs and five blanks make 17; two blanks and the blue make 21, as in "01 05 12 20 27 33
    // 09". The size must fit exactly, since the pointer writes below check nothing.
    当前号码组.resize(blue ? 21 : 17);
    QChar *at = 当前号码组.data();
    for (int i = 0; i < redCount; ++i) {
        if (i > 0)
            *at++ = QLatin1Char(' ');
        putTwoDigits(at, 红色球号码[size_t(i)]);
        at += 2;
    }
    if (blue) {
        *at++ = QLatin1Char(' ');
        *at++ = QLatin1Char(' ');
        putTwoDigits(at, 蓝色球号码);
    }
}

void ForecastGenerator::计算彩票组合数()
{
    m_complete = 产生红色球(redCount);
    // The text is cleared so that the previous candidate's group cannot be taken for this one.
    if (!m_complete) {
        当前号码组.clear();
        return;
    }
    if (预测蓝色球标志 == 1)
        蓝色球号码 = 产生蓝色球();
    writeGroupText();
}

bool ForecastGenerator::判断相邻2数之差是否合理(qint32 limit) const
{
    // With a limit of 10, 05 followed by 16 fails, as the difference is 11.
    for (int i = 1; i < redCount; ++i) {
        if (qint64(红色球号码[size_t(i)]) - 红色球号码[size_t(i - 1)] > limit)
            return false;
    }
    return true;
}

bool ForecastGenerator::判断是否在最大几率范围以内() const
{
    for (int i = 0; i < redCount; ++i) {
        const qint32 red = 红色球号码[size_t(i)];
        if (red < m_ranges.min[i] || red > m_ranges.max[i])
            return false;
    }
    return true;
}

QString ForecastGenerator::预测号码()
{
    m_candidatesTested = 0;
    for (int attempt = 1;; ++attempt) {
        // An incomplete draw also uses up an attempt, so a line that excludes too much ends here
        // with an empty text.
        if (attempt > attemptLimit) {
            m_inputs->processPendingEvents();
            return QString();
        }
        ++m_candidatesTested;
        计算彩票组合数();
        if (!m_complete)
            continue;
        if (!判断是否在最大几率范围以内())
            continue;
        if (!判断相邻2数之差是否合理(gapLimit))
            continue;
        // This and the average are worked out from the text, so it must be written first. Accepted
        // are 1 to 6 here and 10 to 22 for the average, ends included.
        const qint32 even = 偶数个数(当前号码组);
        if (even == 0 || even >= 7)
            continue;
        const qint32 average = 七个球平均值(当前号码组);
        if (average < 10 || average > 22)
            continue;
        if (m_variant == ForecastVariant::Bet) {
            // Set afresh before the test, which compares against the stored bounds.
            m_bet.bounds = m_inputs->betBounds();
            if (!m_bet.符合投注条件判断(当前号码组.left(betPrefixLength), m_inputs->redNumbersLine()))
                continue;
        }
        if (排除历史号码标志 == 1) {
            QString history = 当前号码组;
            // The lookup uses a single blank before the blue; the returned group keeps its two.
            history.replace(QLatin1String("  "), QLatin1String(" "));
            if (是否历史开过奖(m_historyKeys, history, 预测蓝色球标志 != 0))
                continue;
        }
        return 当前号码组;
    }
}
