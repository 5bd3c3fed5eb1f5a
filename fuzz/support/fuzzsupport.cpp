/*
 * Prepares a fuzz run in a throwaway folder and turns the fuzzer's raw bytes into texts, pieces
 * and timings. fuzzInit has to run before freshFolder, which builds its path from the scratch
 * pointer that fuzzInit sets. The byte helpers keep no state, so they can be called in any order.
 */
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
QTemporaryDir *scratch = nullptr;
}

void fuzzFail(const char *property, const char *file, int line)
{
    std::fprintf(stderr, "==== broken property: %s (%s:%d)\n", property, file, line);
    std::fflush(stderr);
    std::abort();
}

void fuzzInit()
{
    // An application object that already exists ends the call here, so repeated calls keep the
    // first scratch folder.
    if (QCoreApplication::instance())
        return;
    // Owned by the run: both live until the process ends.
    static int argc = 1;
    static char name[] = "kestrava-fuzz";
    static char *argv[] = { name, nullptr };
    // QCoreApplication keeps referring to argc and argv, so they are static: plain locals would
    // dangle once this function returned.
    new QCoreApplication(argc, argv);
    scratch = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/kestrava-fuzz-XXXXXX"));
    if (!scratch->isValid())
        fuzzFail("a temporary folder can be made", __FILE__, __LINE__);
    const QString root = scratch->path();
    for (const char *folder : { "home", "config", "data", "machine-registry" })
        QDir().mkpath(root + u'/' + QLatin1String(folder));
    qputenv("KESTRAVA_HOME", QFile::encodeName(root + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("KESTRAVA_REGISTRY_MACHINE", QFile::encodeName(root + QStringLiteral("/machine-registry")));
}

QString freshFolder(const QString &name)
{
    const QString path = scratch->path() + u'/' + name;
    QDir(path).removeRecursively();
    if (!QDir().mkpath(path))
        fuzzFail("a scratch folder can be made", __FILE__, __LINE__);
    return path;
}

QString utf8Text(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}

QString utf16Text(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // An odd last byte is dropped: five bytes give two units.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
    return text;
}

QString anyText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    return (bytes[0] & 1) ? utf16Text(bytes.sliced(1)) : utf8Text(bytes.sliced(1));
}

std::vector<QByteArrayView> splitBytes(QByteArrayView bytes, char separator, size_t maxParts)
{
    std::vector<QByteArrayView> parts;
    qsizetype start = 0;
    // Stops one piece short to leave room for the rest: "a,b,c" with maxParts 2 gives "a" and
    // "b,c". A maxParts of 0 or 1 gives the whole input as one piece.
    while (parts.size() + 1 < maxParts) {
        const qsizetype at = bytes.indexOf(separator, start);
        if (at < 0)
            break;
        parts.push_back(bytes.sliced(start, at - start));
        start = at + 1;
    }
    // Runs on every path, so empty input or a trailing separator yields an empty last piece.
    parts.push_back(bytes.sliced(start));
    return parts;
}

double fuzzSeconds()
{
    // The thread's own processor time: the targets run side by side, and a busy machine must
    // not make a time bound fail.
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
