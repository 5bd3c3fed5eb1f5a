#pragma once

#include <QString>

// Per-user settings under the application title (INI, in the user's config folder).
// A key never stored gives the caller's default; a stored text comes back unchanged.
QString readSetting(const QString &section, const QString &key, const QString &defaultValue);
void writeSetting(const QString &section, const QString &key, const QString &value);
// The settings file itself, for tests and the README.
QString settingsFilePath();

// The web addresses the program uses. Each is a setting of section "网址" with the default
// below; an empty value means "not configured" and the feature that uses it does nothing.
namespace Addresses {
inline const QString section = QStringLiteral("网址");
QString 开奖网址();    // lottery operator's draw-result site, no trailing "/"
QString 福彩网址();    // lottery operator's main site, no trailing "/"
QString 产品网址();    // maker's product site, ends with "/"
QString 反馈邮箱();    // maker's feedback mail address
QString Quillet网址(); // the maker's second brand's site
} // namespace Addresses
