#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Runs a routine a few times and prints the median as `name: seconds s`.
inline double benchMedian(
    const char *name, int runs, const std::function<void()> &setup, const std::function<void()> &routine)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        QElapsedTimer timer;
        timer.start();
        routine();
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%s: %.4f s\n", name, median);
    std::fflush(stdout);
    return median;
}
