#include "platform/settingsstore.h"

#include "platform/appidentity.h"

#include <QSettings>

namespace {
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, App::title(), App::title());
}

QString groupKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString readStoredSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant value = store().value(groupKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void writeStoredSetting(const QString &section, const QString &key, const QString &value)
{
    QSettings settings = store();
    settings.setValue(groupKey(section, key), value);
    settings.sync();
}

QString settingsFilePath()
{
    return store().fileName();
}
