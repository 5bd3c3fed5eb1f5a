// The duplicate removal of a group list through the text-file driver: the groups it keeps are
// the distinct non-blank groups of the list, none twice, the counts it reports are the counts
// of the texts, and no table or Schema.ini is left in the program folder, whatever the
// program folder is called.
#include "fuzzsupport.h"
#include "testsupport.h"

#include "common/textutil.h"
#include "forecast/dedup.h"
#include "platform/appidentity.h"
#include "platform/savetext.h"
#include "platform/textencoding.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <set>

namespace {
const QString crlf = QStringLiteral("\r\n");

// The schema as the box holding the template saves it: UTF-8.
const QByteArray &schemaBytes()
{
    static const QByteArray bytes = SchemaIniTemplate().toUtf8();
    return bytes;
}

PlainTextSave saveOf(const QByteArray &bytes)
{
    return [bytes](const QString &path, QString *) { return saveText(path, bytes); };
}

// Groups of six (or seven) numbers from a small pool, so repeats are common.
QString groupsFrom(QByteArrayView bytes, bool seven)
{
    QString text;
    const qsizetype width = seven ? 7 : 6;
    for (qsizetype i = 0; i + width <= bytes.size(); i += width) {
        if (!text.isEmpty())
            text += crlf;
        for (qsizetype k = 0; k < width; ++k) {
            const int n = 1 + quint8(bytes[i + k]) % 4 + int(k) * 5;
            text
                += (k == 0 ? QString() : (seven && k == 6 ? QStringLiteral("  ") : QStringLiteral(" "))) + twoDigits(n);
        }
    }
    return text;
}

int lineCount(QStringView text)
{
    return text.isEmpty() ? 0 : int(text.count(crlf) + 1);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

// The run in a program folder named by the fuzzer: the connection text reaches that folder.
void namedHome(QByteArrayView nameBytes)
{
    QString name = utf8Text(nameBytes).left(60);
    name.replace(u'/', u'_');
    name.replace(QChar(0), u'_');
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("d");
    const QString parent = App::programFolder();
    QDir(parent).removeRecursively();
    const QString folder = parent + QStringLiteral("/named/") + name;
    if (!QDir().mkpath(folder))
        return; // a name the file system refuses (too long in bytes)
    const QByteArray home = qgetenv("KESTRAVA_HOME");
    qputenv("KESTRAVA_HOME", QFile::encodeName(folder));
    const QString box = QStringLiteral("01 02 03 04 05 06\r\n01 02 03 04 05 06");
    const DedupOutcome outcome = removeDuplicateGroups(box, saveOf(box.toUtf8()), saveOf(schemaBytes()));
    qputenv("KESTRAVA_HOME", home);
    FUZZ_CHECK(outcome.kind == DedupOutcome::Kind::Done);
    FUZZ_CHECK(outcome.text == QStringLiteral("01 02 03 04 05 06"));
    FUZZ_CHECK(QDir(folder).isEmpty());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 0 && data[0] % 8 == 7) {
        namedHome(fuzzBytes(data + 1, size - 1));
        return 0;
    }
    // The first byte chooses groups made from the bytes (0, 1), the bytes as text (2, 3) or,
    // above, a program folder of that name.
    if (size < 1)
        return 0;
    const QByteArrayView rest = fuzzBytes(data + 1, size - 1);
    const int mode = data[0] % 4;
    QString box = mode < 2 ? groupsFrom(rest, mode == 1) : anyText(rest);
    if (mode < 2 && (data[0] & 0x10))
        box += crlf; // a box text may end with a line break

    const QString folder = App::programFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QByteArray tableBytes = encodeAnsiText(box, TextEncoding::Utf8);
    const DedupOutcome outcome = removeDuplicateGroups(box, saveOf(tableBytes), saveOf(schemaBytes()));

    FUZZ_CHECK(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    QStringView shortened(box);
    if (shortened.endsWith(crlf))
        shortened.chop(2);
    FUZZ_CHECK(outcome.linesBefore == lineCount(shortened));
    FUZZ_CHECK(outcome.kind != DedupOutcome::Kind::Failed);
    if (outcome.kind != DedupOutcome::Kind::Done)
        return 0;

    // The plain reading: the first 17 or 21 characters of every line of the saved table.
    const float mean = 平均行长度(shortened);
    FUZZ_CHECK(mean == 17.0f || mean == 21.0f);
    const qsizetype width = mean == 17.0f ? 17 : 21;
    const QString saved = decodeAnsiText(tableBytes).text;
    QStringList lines = saved.split(u'\n');
    if (saved.endsWith(u'\n'))
        lines.removeLast();
    std::set<QString> wanted;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QList<uint> points = line.toUcs4();
        const QString group = QString::fromUcs4(
            reinterpret_cast<const char32_t *>(points.constData()), std::min<qsizetype>(width, points.size()));
        if (!trimBlanks(group).isEmpty())
            wanted.insert(group);
    }
    if (saved.isEmpty())
        wanted.clear();

    const QStringList kept = outcome.text.isEmpty() ? QStringList() : outcome.text.split(crlf);
    FUZZ_CHECK(outcome.linesAfter == kept.size());
    const std::set<QString> keptSet(kept.begin(), kept.end());
    FUZZ_CHECK(keptSet.size() == size_t(kept.size()));
    FUZZ_CHECK(keptSet == wanted);
    return 0;
}
