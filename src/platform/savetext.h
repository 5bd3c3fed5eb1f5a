#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Writes the file whole or not at all: a failed write leaves the old file untouched.
bool saveText(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The file's bytes, read whole; nullopt when it cannot be opened or a read fails.
std::optional<QByteArray> readWholeFile(const QString &path);
