#pragma once

#include "forecast/betcondition.h"
#include "platform/random.h"

#include <QString>

#include <array>

struct BallRangeTable;
class DrawHistoryKeys;

// The three prediction windows' generator variants.
enum class ForecastVariant {
    Normal, // ForecastNormal "一般性预测": reds 1..33
    Filter, // ForecastFilter "过滤式预测": reds whose two-digit text occurs in Text3 are never drawn
    Bet, // ForecastBet "投注式预测": the bet rule runs before the history rule
};

// What a prediction window lends its generator while 预测号码 runs: the current text of its
// line of red numbers and, in the bet window, the bounds its last check set. The generator
// reads the line at every red it draws (Filter) or at every candidate that reaches the bet
// rule (Bet), so an edit of the line while a batch yields applies to the candidates after
// it. The Normal variant needs no inputs at all.
class ForecastInputs
{
public:
    virtual ~ForecastInputs();
    // Filter: "红色球不允许出现的号码："; Bet: "投注红色球的号码：". Never read for Normal.
    virtual QString redNumbersLine() const;
    // Bet only: 投注个数下限 and 投注个数上限.
    virtual BetBounds betBounds() const;
    // The one event pass before 预测号码 gives up; by default QCoreApplication::processEvents()
    // once, when there is an application.
    virtual void processPendingEvents();
};

// Makes candidate groups one at a time under the acceptance rules: the ranges of the
// BallRangeTable it was built with (read at every test), neighbouring reds at most 13 apart,
// at least one even red, a red sum of 67..157 (average over seven 10..22), the bet rule
// (Bet), and on request the history rule against the DrawHistoryKeys it was built with.
//
// A window owns one, sets the two flags from its check boxes before every run and calls
// 预测号码 once per group wanted.
class ForecastGenerator
{
public:
    static constexpr int attemptLimit = 2000;
    static constexpr int gapLimit = 13;

    // The table, the keys and the inputs must outlive the generator; inputs may be null for
    // Normal.
    ForecastGenerator(ForecastVariant variant, const BallRangeTable &ranges, const DrawHistoryKeys &historyKeys,
        ForecastInputs *inputs = nullptr);

    ForecastVariant variant() const { return m_variant; }
    // Clock-seeded; tests and benchmarks put Random::seeded(...) here.
    Random &random() { return m_random; }

    // The current candidate: reds ascending (all 0 when the filter left too few reds to
    // draw six), the blue when one was drawn, and the group as text ("" when incomplete).
    std::array<qint32, 6> 红色球号码 {};
    qint32 蓝色球号码 = 0;
    QString 当前号码组;
    // 1 = also draw a blue ("预测蓝色球"); 1 = refuse groups already drawn
    // ("不出现历史开过奖的号码组"). Set from the check boxes before every run.
    qint32 预测蓝色球标志 = 0;
    qint32 排除历史号码标志 = 0;

    // Composes a new candidate into the fields above.
    void 计算彩票组合数();
    // Whether the number is one of the reds drawn so far in the current composition.
    bool 在产生的红色球中查找(qint32 number) const;
    // The gap rule: every difference of neighbouring reds at most limit.
    bool 判断相邻2数之差是否合理(qint32 limit) const;
    // The range rule: MIN <= red k <= MAX for every position of the BallRangeTable.
    bool 判断是否在最大几率范围以内() const;
    // One accepted NumberGroupText, or "" after 2000 refused candidates (with one event
    // pass first, so a window stays responsive under settings no group can meet).
    QString 预测号码();

    // Candidates composed by the last 预测号码 (2000 when it gave up).
    int candidatesTested() const { return m_candidatesTested; }

private:
    // Draws n (at most 6) distinct reds into 红色球号码, ascending; false when the filter
    // leaves fewer reds than that to draw.
    bool 产生红色球(qint32 n);
    qint32 产生蓝色球();
    // Reads the filter window's Text3 and updates which reds may be drawn.
    void readExcludedLine();
    void writeGroupText();

    ForecastVariant m_variant;
    const BallRangeTable &m_ranges;
    const DrawHistoryKeys &m_historyKeys;
    ForecastInputs *m_inputs;
    Random m_random;
    int m_drawn = 0;
    bool m_complete = false;
    int m_candidatesTested = 0;
    // Text3 as last read and what it means, recomputed only when the text changes.
    QString m_excludedLine;
    quint64 m_allowed = 0; // bit r set: red r may be drawn
    bool m_excludedValid = false;
    BetCondition m_bet;
};
