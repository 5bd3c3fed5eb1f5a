#pragma once

#include <QtGlobal>

// The per-position red-ball ranges that prediction obeys. Nothing keeps MIN <= MAX or
// either bound within 1 to 33: readers accept any pair.
struct BallRangeTable
{
    qint32 max[6] = { 33, 33, 33, 33, 33, 33 };
    qint32 min[6] = { 1, 1, 1, 1, 1, 1 };
};

// Section "设置M": read at start-up (a non-number leaves the bound at 0), written at exit.
BallRangeTable loadBallRanges();
void saveBallRanges(const BallRangeTable &table);
