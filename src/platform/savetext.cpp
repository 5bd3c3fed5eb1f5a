#include "platform/savetext.h"

#include <QFile>
#include <QSaveFile>

bool saveText(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // flush() before commit(): Qt 6.4's commit() renames even when its own final flush failed,
    // so a full disk would otherwise replace the old file with a short one.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}
