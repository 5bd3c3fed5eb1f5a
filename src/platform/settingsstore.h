#pragma once

#include <QString>

// Per-user settings under the application title: INI, in the user's config folder.
// A key never stored gives the caller's default; a stored text comes back unchanged.
QString readStoredSetting(const QString &section, const QString &key, const QString &defaultValue);
// Saves the file whole in QSettings' own INI format; false, and the old file untouched, when
// the write fails (a full disk, a read-only folder).
bool writeStoredSetting(const QString &section, const QString &key, const QString &value);
// The settings file itself, for tests and the README.
QString settingsFilePath();
