#include "platform/settingsstore.h"

#include "platform/appidentity.h"
#include "platform/savetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

namespace {
constexpr int lockWaitMs = 10000;

QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, App::title(), App::title());
}

QString groupKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

using Values = QMap<QString, QVariant>;

Values allValues(const QSettings &settings)
{
    Values values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

struct IniText
{
    QByteArray bytes;
    Values values;
};

// Qt's own INI text of the file with one value changed, so the format stays QSettings' to the
// byte. QSettings writes it into a scratch copy, and that write can come out short on a full
// disk without a word (its commit renames after a failed flush); the text counts only when a
// fresh reading of it gives back every value.
std::optional<IniText> iniWithChange(const QString &path, const QString &key, const QString &value)
{
    QTemporaryDir scratch(path + QStringLiteral(".XXXXXX"));
    if (!scratch.isValid())
        return std::nullopt;
    const QString draft = scratch.filePath(QStringLiteral("draft.ini"));
    if (QFileInfo::exists(path)) {
        const std::optional<QByteArray> old = readWholeFile(path);
        if (!old || !saveText(draft, *old))
            return std::nullopt;
    }
    IniText text;
    {
        QSettings settings(draft, QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return std::nullopt;
        text.values = allValues(settings);
    }
    // QSettings trusts its cached reading of a file whose size and time are as it left them;
    // under a name it has never seen, the reading comes from the disk.
    const QString proof = scratch.filePath(QStringLiteral("proof.ini"));
    if (!QFile::rename(draft, proof))
        return std::nullopt;
    const std::optional<QByteArray> bytes = readWholeFile(proof);
    if (!bytes || allValues(QSettings(proof, QSettings::IniFormat)) != text.values)
        return std::nullopt;
    text.bytes = *bytes;
    return text;
}

// QSettings' cached reading of the settings file would pass over a save of the same size within
// the same millisecond; moving the file's time on makes the next reading see the new values.
void refreshCachedReading(const QString &path, const Values &values)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (allValues(QSettings(path, QSettings::IniFormat)) == values)
            return;
        QFile file(path);
        const QDateTime time = QFileInfo(path).lastModified();
        if (!file.open(QIODevice::ReadOnly) || !file.setFileTime(time.addMSecs(1), QFileDevice::FileModificationTime))
            return;
    }
}
} // namespace

QString readStoredSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const QVariant value = store().value(groupKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

bool writeStoredSetting(const QString &section, const QString &key, const QString &value)
{
    const QString path = settingsFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The lock QSettings takes for its own writes, so a second running copy waits its turn.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs))
        return false;
    const std::optional<IniText> text = iniWithChange(path, groupKey(section, key), value);
    if (!text || !saveText(path, text->bytes))
        return false;
    refreshCachedReading(path, text->values);
    return true;
}

QString settingsFilePath()
{
    return store().fileName();
}
