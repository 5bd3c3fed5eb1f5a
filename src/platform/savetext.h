#pragma once

#include <QByteArray>
#include <QString>

// Writes the file whole or not at all: a failed write leaves the old file untouched.
bool saveText(const QString &path, const QByteArray &bytes, QString *error = nullptr);
