// Every chart over 100,000 seeded draws: the values, the sort, the categories and the
// filled chart window, as a chart button does before the window shows. Prints the slowest.
#include "benchsupport.h"

#include "common/drawlist.h"
#include "statistics/chartdata.h"
#include "statistics/ui/formchart.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {
// Draws come from a fixed seed, so every execution times the same data. The list is filled and
// split once, then each chart's closure runs five times on that same list, and its median goes to
// stderr. Value charts borrow the scratch column of the shared list and clear it again before they
// return, so the next chart does not find their values. Only the slowest median reaches stdout.
std::vector<DrawRow> seededDraws(int count)
{
    std::mt19937 random(20260101);
    std::vector<DrawRow> rows;
    rows.reserve(size_t(count));
    std::vector<int> pool(33);
    for (int i = 0; i < count; ++i) {
        // Refilled for each draw, because the sort of the last draw has left the pool in another
        // order.
        for (int v = 0; v < 33; ++v)
            pool[size_t(v)] = v + 1;
        // Taking the first six of a shuffled pool gives six different reds without checking for
        // repeats.
        std::shuffle(pool.begin(), pool.end(), random);
        std::sort(pool.begin(), pool.begin() + 6);
        QStringList numbers;
        for (int k = 0; k < 6; ++k)
            numbers << QString::number(pool[size_t(k)]).rightJustified(2, QLatin1Char('0'));
        numbers << QString::number(int(random() % 16) + 1).rightJustified(2, QLatin1Char('0'));
        // Draws 0, 3, 6 and so on get eight numbers and the others seven, so 33,334 of the 100,000
        // have a second blue.
        if (i % 3 == 0) // some draws carry a second blue
            numbers << QString::number(int(random() % 16) + 1).rightJustified(2, QLatin1Char('0'));
        DrawRow row;
        row.cells[DrawList::IssueColumn] = QString::number(1000000 + i);
        row.key = DrawList::keyFor(row.cells[DrawList::IssueColumn]);
        row.cells[DrawList::NumbersColumn] = numbers.join(QLatin1Char(' '));
        rows.push_back(std::move(row));
    }
    return rows;
}

struct Chart
{
    QString name;
    std::function<void(DrawList &)> run;
};
} // namespace

int main(int argc, char *argv[])
{
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    DrawList list;
    list.appendRows(seededDraws(100000));
    list.splitBallColumns();

    std::vector<Chart> charts;
    for (int ball = 1; ball <= 8; ++ball)
        charts.push_back({ QStringLiteral("ball %1").arg(ball), [ball](DrawList &l) {
                              FormChart form;
                              fillChartWindow(form, l, ballColumn(ball), ballChartCaption(ball), ball);
                          } });
    const auto valueChart = [](ValueChart kind, int pair) {
        // Captured by value, because the closure is called long after valueChart has returned.
        return [kind, pair](DrawList &l) {
            填写统计列(l, kind, pair);
            FormChart form;
            fillChartWindow(form, l, DrawList::ScratchColumn, valueChartCaption(kind, QString()), 0);
            l.clearColumn(DrawList::ScratchColumn);
        };
    };
    // Pair p joins balls p + 1 and p + 2, so 0 to 4 cover the five neighbouring pairs of the six
    // reds.
    for (int p = 0; p < 5; ++p) {
        charts.push_back({ QStringLiteral("difference %1").arg(p), valueChart(ValueChart::Difference, p) });
        charts.push_back({ QStringLiteral("pair average %1").arg(p), valueChart(ValueChart::PairAverage, p) });
    }
    charts.push_back({ QStringLiteral("even count"), valueChart(ValueChart::EvenCount, 0) });
    charts.push_back({ QStringLiteral("average of seven"), valueChart(ValueChart::SevenAverage, 0) });

    double slowest = 0;
    QString slowestName;
    for (const Chart &chart : charts) {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            chart.run(list);
            times.push_back(double(timer.nsecsElapsed()) / 1e9);
        }
        std::sort(times.begin(), times.end());
        // With five runs this is times[2], so one slow first run does not shift the figure.
        const double median = times[times.size() / 2];
        std::fprintf(stderr, "%s: %.4f s\n", qPrintable(chart.name), median);
        if (median > slowest) {
            slowest = median;
            slowestName = chart.name;
        }
    }
    std::fprintf(stderr, "slowest: %s\n", qPrintable(slowestName));
    std::printf("slowest_chart_100k: %.4f s\n", slowest);
    return 0;
}
