#pragma once

#include <QString>

// Per-user settings under the application title: INI, in the user's config folder.
// A key never stored gives the caller's default; a stored text comes back unchanged.
QString readStoredSetting(const QString &section, const QString &key, const QString &defaultValue);
void writeStoredSetting(const QString &section, const QString &key, const QString &value);
// The settings file itself, for tests and the README.
QString settingsFilePath();
