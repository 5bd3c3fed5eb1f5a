#pragma once

#include <QString>

// Every setting the program keeps: its section, key and default stand in one table
// (settings.cpp). A call site names a row, never a string.
enum class Setting {
    // Section "网址": the web addresses. An empty value means "not configured" and the
    // feature that uses it does nothing.
    开奖网址, // lottery operator's draw-result site, no trailing "/"
    福彩网址, // lottery operator's main site, no trailing "/"
    产品网址, // maker's product site, ends with "/"
    反馈邮箱, // maker's feedback mail address
    Quillet网址, // the maker's second brand's site
    // The prediction windows, each in a section named after the window.
    ForecastNormal组数,
    ForecastFilter组数,
    ForecastFilter过滤,
    ForecastBet组数,
    ForecastBet过滤,
    ForecastBet投注个数,
};

// The per-ball keys "球" & N & "取值MIN" / "取值MAX" of two sections: the ball ranges
// ("设置M", defaults MIN 1 and MAX 33) and the range picker's list positions ("设置I", whose
// defaults depend on the list and are the caller's). `ball` is the text the key holds.
enum class BallSection { 设置M, 设置I };
enum class BallBound { MIN, MAX };

namespace Settings {
QString read(Setting setting);
// False when the settings file could not be saved; it then stays as it was.
bool write(Setting setting, const QString &value);

QString readBall(BallSection section, BallBound bound, const QString &ball, const QString &defaultValue);
// A ball range of "设置M", with its default.
QString readBallRange(BallBound bound, int ball);
bool writeBall(BallSection section, BallBound bound, const QString &ball, const QString &value);
} // namespace Settings
