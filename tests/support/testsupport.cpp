/*
 * Gives the test cases a fresh program folder, plain file access, a forked run under a file size
 * limit, and filled draw lists. The last two functions recompute filter results the slow way, so a
 * test can run them beside the faster routines and compare the answers. Tests call resetTestHome()
 * first, because the file helpers work on whatever the folder then holds.
 */
#include "testsupport.h"

#include "common/ballrange.h"
#include "common/drawlist.h"
#include "common/textutil.h"
#include "platform/appidentity.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

void resetTestHome()
{
    // Checked ahead of the removal, since the next step deletes the whole program folder with
    // everything in it.
    Q_ASSERT(!qEnvironmentVariableIsEmpty("KESTRAVA_HOME"));
    QDir(App::programFolder()).removeRecursively();
    QDir().mkpath(App::programFolder());
    QFile::remove(settingsFilePath());
}

QString homeFile(const QString &name)
{
    return App::programFile(name);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

std::optional<bool> runWithFileSizeLimit(qint64 maxFileBytes, const std::function<bool()> &body)
{
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        const rlimit limit { rlim_t(maxFileBytes), rlim_t(maxFileBytes) };
        std::signal(SIGXFSZ, SIG_IGN);
        // Status 2 keeps a failed set-up apart from body's own 0 and 1.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        // _exit: the parent's buffers and exit handlers are not the child's to run.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    // A signal can interrupt the wait with EINTR while the child still runs, so only other errors
    // give up.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    // Exit 0 becomes true and 1 becomes false; 2 or death by a signal becomes nullopt.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

QStringList columnOf(const DrawList &list, int c)
{
    QStringList cells;
    for (int r = 0; r < list.count(); ++r)
        cells << list.cell(r, c);
    return cells;
}

QStringList issuesOf(const DrawList &list)
{
    return columnOf(list, DrawList::IssueColumn);
}

void fillDraws(DrawList &list, const QStringList &numberTexts)
{
    list.clear();
    for (int i = 0; i < numberTexts.size(); ++i) {
        // The first text gets 2007001, the third 2007003.
        const QString issue = QString::number(2007001 + i);
        list.append(DrawList::keyFor(issue), issue, numberTexts.at(i));
    }
    list.splitBallColumns();
}

std::optional<QString> excludeGroupsSequential(
    const QString &existing, const QString &exclusions, const FilterYield &yield)
{
    QString working = existing;
    int counter = 0;
    // Each exclusion works on what the earlier ones left: "aXbb" without "X" is "abb", and a
    // following "ab" then leaves "b".
    for (const QString &piece : exclusions.split(QStringLiteral("\r\n"))) {
        const QString needle = trimBlanks(piece);
        if (!needle.isEmpty())
            working.replace(needle, QString(), Qt::CaseInsensitive);
        // The filter's own yield rhythm: once every 100 lines.
        if (++counter % 100 == 0 && yield && !yield())
            return std::nullopt;
    }
    return tidyGroupLines(working, yield);
}

bool filterCheckWholeText(const QString &excludedLine, const BallRangeTable &ranges)
{
    const QStringList tokens = splitAtBlanks(excludedLine);
    for (int k = 0; k < 6; ++k) {
        QString list;
        for (qint64 n = ranges.min[k]; n <= ranges.max[k]; ++n)
            list += QLatin1Char(' ') + twoDigits(n);
        list = trimBlanks(list);
        for (const QString &raw : tokens) {
            const QString token = trimBlanks(raw);
            if (token.isEmpty())
                continue;
            // Tokens are cut out as text, not compared as numbers, so a token "1" removes that
            // digit wherever it stands in the list.
            list.replace(token, QString(), Qt::CaseInsensitive);
            list = trimBlanks(list);
        }
        // One emptied position is enough to refuse the line; a position with min above max starts
        // out empty and refuses it too.
        if (list.isEmpty())
            return false;
    }
    return true;
}
