// The list file "list.kvx" as start-up reads it and exit writes it: whatever the loader
// accepts is written back and read again to the same rows, in the same encoding.
#include "fuzzsupport.h"
#include "testsupport.h"

#include "common/drawlist.h"
#include "main/drawlistfile.h"
#include "platform/appidentity.h"

#include <QFile>

#include <tuple>

namespace {
using Row = std::tuple<QString, QString, QString>; // key, issue, number text

std::vector<Row> rowsOf(const DrawList &list)
{
    std::vector<Row> rows;
    for (int r = 0; r < list.count(); ++r)
        rows.emplace_back(list.key(r), list.issue(r), list.numberText(r));
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzzBytes(data, size);
    const QString path = App::programFile(DrawListFile::fileName);
    writeBytes(path, bytes.toByteArray());

    DrawList first;
    DrawListFile::Session session(path);
    FUZZ_CHECK(session.load(first) == DrawListFile::LoadResult::Loaded);
    // The loader is the parser over the decoded text, the first line of an issue winning.
    const DecodedText decoded = decodeAnsiText(bytes);
    const std::vector<DrawRow> parsed = DrawListFile::parse(decoded.text);
    FUZZ_CHECK(first.count() <= int(parsed.size()));
    for (int r = 0; r < first.count(); ++r) {
        FUZZ_CHECK(!first.issue(r).isEmpty());
        FUZZ_CHECK(first.key(r) == DrawList::keyFor(first.issue(r)));
        FUZZ_CHECK(!first.issue(r).startsWith(u' ') && !first.issue(r).endsWith(u' '));
    }

    FUZZ_CHECK(session.save(first));
    // What the save dropped is kept as read; removed again, or the folder fills run by run.
    if (!session.skippedCopyPath().isEmpty()) {
        FUZZ_CHECK(readBytes(session.skippedCopyPath()) == bytes);
        QFile::remove(session.skippedCopyPath());
    }
    DrawList second;
    TextEncoding encoding = TextEncoding::Utf8;
    FUZZ_CHECK(DrawListFile::load(path, second, &encoding) == DrawListFile::LoadResult::Loaded);
    FUZZ_CHECK(rowsOf(second) == rowsOf(first));
    // A file the program rewrote is written the same way again.
    FUZZ_CHECK(DrawListFile::serialize(second, encoding) == readBytes(path));
    return 0;
}
