#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The conversions the program's rules use everywhere, each in one place.

// Blanks (spaces only) removed at both ends; tabs and line breaks stay.
QString trimBlanks(const QString &text);
// Split at every single blank: two blanks in a row leave an empty field between them.
QStringList splitAtBlanks(const QString &text);

// Blanks around allowed, an optional sign, digits with an optional decimal point. (The count
// box, which reads numbers as the system's regional settings do, has its own reader.)
bool isNumeric(const QString &text);
// The value of a numeric text; nullopt when isNumeric would say no.
std::optional<double> numericValue(const QString &text);

// Rounded to a whole number, halves to even (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// Rounded to a whole number, halves up (1.5 -> 2, 2.5 -> 3).
double roundHalfUp(double value);

// A numeric text as a 32-bit integer, halves to even; nullopt when the text is not a
// number or the value lies outside the 32-bit range.
std::optional<qint32> toInt32(const QString &text);

// Decimal with at least two digits ("6" -> "06", "123" stays); a minus sign in front of two
// digits for negatives ("-6" -> "-06").
QString twoDigits(qint64 value);
