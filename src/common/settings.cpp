/*
 * Turns typed setting names into section and key texts and hands them to the settings store. Fixed
 * settings take their texts from row(), per-ball settings from sectionName and ballKey. Reading
 * and writing share these helpers, so a changed text moves both at once, and values stored under
 * the former text are no longer found.
 */
#include "common/settings.h"

#include "platform/settingsstore.h"

#include <QStringList>

namespace {
struct Row
{
    const char16_t *section;
    const char16_t *key;
    const char16_t *defaultValue;
};

// The returned pointers refer to string literals, which live as long as the program.
Row row(Setting setting)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a setting without a row.
    switch (setting) {
    case Setting::开奖网址:
        return { u"网址", u"开奖网址", u"http://kaijiang.zhcw.com" };
    case Setting::福彩网址:
        return { u"网址", u"福彩网址", u"http://www.zhcw.com" };
    case Setting::产品网址:
        return { u"网址", u"产品网址", u"" };
    case Setting::反馈邮箱:
        return { u"网址", u"反馈邮箱", u"" };
    case Setting::Quillet网址:
        return { u"网址", u"Quillet网址", u"" };
    case Setting::ForecastNormal组数:
        return { u"ForecastNormal", u"组数", u"1" };
    case Setting::ForecastFilter组数:
        return { u"ForecastFilter", u"组数", u"1" };
    case Setting::ForecastFilter过滤:
        return { u"ForecastFilter", u"过滤", u"" };
    case Setting::ForecastBet组数:
        return { u"ForecastBet", u"组数", u"1" };
    case Setting::ForecastBet过滤:
        return { u"ForecastBet", u"过滤", u"" };
    case Setting::ForecastBet投注个数:
        return { u"ForecastBet", u"投注个数", u"0" };
    }
    // Reached only by a value that is no enumerator, since each of them returns above.
    return { u"", u"", u"" };
}

QString sectionName(BallSection section)
{
    // Anything but 设置M maps to 设置I, so a third section would need its own branch.
    return section == BallSection::设置M ? QStringLiteral("设置M") : QStringLiteral("设置I");
}

QString ballKey(BallBound bound, const QString &ball)
{
    // Ball "3" with MIN gives "球3取值MIN".
    return QStringLiteral("球") + ball
        + (bound == BallBound::MIN ? QStringLiteral("取值MIN") : QStringLiteral("取值MAX"));
}
} // namespace

namespace Settings {
QString read(Setting setting)
{
    const Row r = row(setting);
    return readStoredSetting(
        QString::fromUtf16(r.section), QString::fromUtf16(r.key), QString::fromUtf16(r.defaultValue));
}

bool write(Setting setting, const QString &value)
{
    const Row r = row(setting);
    // The row's default plays no part here; a value equal to it is passed on like any other.
    return writeStoredSetting(QString::fromUtf16(r.section), QString::fromUtf16(r.key), value);
}

QString readBall(BallSection section, BallBound bound, const QString &ball, const QString &defaultValue)
{
    return readStoredSetting(sectionName(section), ballKey(bound, ball), defaultValue);
}

QString readBallRange(BallBound bound, int ball)
{
    // BallRangeTable starts with the same 1 and 33, so a new default has to be set in both places.
    const QString fallback = bound == BallBound::MIN ? QStringLiteral("1") : QStringLiteral("33");
    return readBall(BallSection::设置M, bound, QString::number(ball), fallback);
}

bool writeBall(BallSection section, BallBound bound, const QString &ball, const QString &value)
{
    return writeStoredSetting(sectionName(section), ballKey(bound, ball), value);
}
} // namespace Settings
