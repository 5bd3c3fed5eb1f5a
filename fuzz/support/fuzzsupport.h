#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// What every fuzz target shares: the Qt set-up, the failure of a property and the ways the
// fuzzer's bytes become the inputs a routine reads.

// Prints the broken property and aborts, so libFuzzer keeps the input that broke it.
[[noreturn]] void fuzzFail(const char *property, const char *file, int line);
#define FUZZ_CHECK(property) ((property) ? void(0) : fuzzFail(#property, __FILE__, __LINE__))

// A QCoreApplication for the whole run, and the program folder, config folder and machine
// registry pointed at a temporary folder, so no run touches a real home.
void fuzzInit();
// An empty folder inside the temporary one, made afresh on every call.
QString freshFolder(const QString &name);

inline QByteArrayView fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}
// The bytes read as UTF-8 (bad sequences become U+FFFD).
QString utf8Text(QByteArrayView bytes);
// The bytes taken two at a time as UTF-16 units: lone surrogates and any BMP character.
QString utf16Text(QByteArrayView bytes);
// The first byte chooses UTF-8 (even) or UTF-16 (odd) for the rest.
QString anyText(QByteArrayView bytes);

// The bytes cut at every occurrence of the separator, at most maxParts pieces (the last one
// keeps the rest, separators included).
std::vector<QByteArrayView> splitBytes(QByteArrayView bytes, char separator, size_t maxParts = SIZE_MAX);

// Seconds of processor time of the calling thread, for the targets that bound their time.
double fuzzSeconds();
