// Duplicate removal of a result box end to end: temporary files, the driver's query and the
// box update; then the same steps timed one by one (name_read, name_save, name_query, name_box).
#include "benchsupport.h"

#include "common/textutil.h"
#include "forecast/dedup.h"
#include "forecast/ui/dedupbox.h"
#include "forecast/ui/fschema.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/richtextbox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {
// count lines of six-red groups, half of them repeating one of the others.
QString groupLines(int count, std::mt19937 &random)
{
    std::uniform_int_distribution<int> ball(1, 33);
    QSet<QString> seen;
    QStringList lines;
    lines.reserve(count);
    // Fills the first half with distinct groups. There are 1,107,568 ways to pick 6 of 33, so the
    // 500,000 needed for a million lines can be found, but a count above twice that total would
    // never finish.
    while (lines.size() < count / 2) {
        int reds[6];
        for (int i = 0; i < 6;) {
            const int r = ball(random);
            // Looks only at the i slots already filled; i moves on only when the number is new.
            if (std::find(reds, reds + i, r) == reds + i)
                reds[i++] = r;
        }
        // Sorted first, so that the same six balls always give the same text and the set
        // recognises them.
        std::sort(reds, reds + 6);
        QStringList numbers;
        for (int r : reds)
            numbers.append(twoDigits(r));
        const QString group = numbers.join(u' ');
        if (!seen.contains(group)) {
            seen.insert(group);
            lines.append(group);
        }
    }
    // The range is fixed before any copy is appended, so copies come from the distinct half alone.
    // It needs a count of at least 2, or the upper bound would be -1.
    std::uniform_int_distribution<qsizetype> pick(0, lines.size() - 1);
    while (lines.size() < count)
        lines.append(lines.at(pick(random)));
    // Mixes the copies among the originals, which would otherwise all stand in the first half.
    std::shuffle(lines.begin(), lines.end(), random);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Takes the vector by value, so sorting leaves the caller's order alone. It must hold at least one
// time.
void printMedian(const QByteArray &name, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s: %.4f s\n", name.constData(), times[times.size() / 2]);
    std::fflush(stdout);
}

// The steps of 滤掉重复号码组, timed one by one: reading the box, saving the table and the
// schema, the rest of the removal (mostly the driver's query), and filling the box.
void benchStages(const char *name, int runs, const QString &text)
{
    std::vector<double> read, save, query, fill;
    for (int i = 0; i < runs; ++i) {
        RichTextBox box;
        box.setText(text);
        fSchema schema;
        QElapsedTimer timer;
        timer.start();
        const QString boxText = box.text();
        read.push_back(seconds(timer));

        double saving = 0;
        // Wraps a save step so that its duration is added to saving while its result passes
        // through unchanged. The wrapper refers to this iteration's saving, so it must not outlive
        // it.
        const auto timed = [&saving](const PlainTextSave &step) {
            return [&saving, step](const QString &path, QString *error) {
                QElapsedTimer t;
                t.start();
                const bool saved = step(path, error);
                saving += seconds(t);
                return saved;
            };
        };
        timer.restart();
        const DedupOutcome outcome = removeDuplicateGroups(boxText,
            timed([&boxText](const QString &path, QString *error) {
                return RichTextBox::writeTextFile(path, boxText, error);
            }),
            timed(
                [&schema](const QString &path, QString *error) { return schema.RichTextBox1->saveFile(path, error); }));
        // Both saves happen inside the timed call, so their share is taken off: 0.50 s in total
        // with 0.08 s of saving leaves 0.42 s.
        query.push_back(seconds(timer) - saving);
        save.push_back(saving);

        timer.restart();
        box.setText(outcome.text);
        fill.push_back(seconds(timer));
    }
    const QByteArray prefix(name);
    printMedian(prefix + "_read", read);
    printMedian(prefix + "_save", save);
    printMedian(prefix + "_query", query);
    printMedian(prefix + "_box", fill);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KESTRAVA_HOME"))
        qputenv("KESTRAVA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // A folder named by the caller's environment may not exist yet.
    QDir().mkpath(qEnvironmentVariable("KESTRAVA_HOME"));

    bool failed = false;
    // Takes messages without a user to answer them. Anything but information is printed and marks
    // the whole benchmark as failed, which is checked after each case.
    setMessageHandler([&failed](MessageKind kind, const QString &text) {
        if (kind != MessageKind::Information) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            failed = true;
        }
        return true;
    });

    std::mt19937 random(20240601);
    const struct
    {
        const char *name;
        int lines;
    } cases[] = { { "dedup_100k", 100000 }, { "dedup_1m", 1000000 } };
    for (const auto &c : cases) {
        const QString text = groupLines(c.lines, random);
        RichTextBox box;
        // The removal replaces the box's text, so the untimed setup puts the full list back before
        // each run.
        benchMedian(
            c.name, 3, [&] { box.setText(text); }, [&] { 滤掉重复号码组(box); });
        // The box still holds the last run's result. Its lines are joined without a final break,
        // so 49,999 breaks mean the 50,000 distinct groups expected of 100,000 lines.
        if (failed || box.text().count(QStringLiteral("\r\n")) + 1 != c.lines / 2) {
            std::fprintf(stderr, "%s: wrong result\n", c.name);
            return 1;
        }
        benchStages(c.name, 3, text);
    }
    return 0;
}
