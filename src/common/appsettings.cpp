/*
 * Reads and writes single values in the user's INI file. Each call opens its own QSettings through
 * store(), so nothing is cached here.
 */
#include "common/appsettings.h"

#include "common/appidentity.h"

#include <QSettings>

namespace {
// QSettings cannot be copied or moved, so the temporary has to be returned directly; a named local
// would not compile.
QSettings store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, App::title(), App::title()); }

QString groupKey(const QString &section, const QString &key) { return section + QLatin1Char('/') + key; }
} // namespace

QString readSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant value = store().value(groupKey(section, key));
    // An invalid variant means the key is absent. A stored empty text is valid and is returned in
    // place of the default.
    return value.isValid() ? value.toString() : defaultValue;
}

void writeSetting(const QString &section, const QString &key, const QString &value)
{
    QSettings settings = store();
    settings.setValue(groupKey(section, key), value);
    settings.sync();
}

QString settingsFilePath() { return store().fileName(); }

namespace Addresses {
QString 开奖网址() { return readSetting(section, QStringLiteral("开奖网址"), QStringLiteral("http://kaijiang.zhcw.com")); }
QString 福彩网址() { return readSetting(section, QStringLiteral("福彩网址"), QStringLiteral("http://www.zhcw.com")); }
QString 产品网址() { return readSetting(section, QStringLiteral("产品网址"), QString()); }
QString 反馈邮箱() { return readSetting(section, QStringLiteral("反馈邮箱"), QString()); }
QString Quillet网址() { return readSetting(section, QStringLiteral("Quillet网址"), QString()); }
} // namespace Addresses
