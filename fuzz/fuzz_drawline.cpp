// The draw lines of the batch import and the web import: the parser agrees with a plain
// reading of the rule, its own output reads back to the same row, and the batch adds exactly
// what the lines added one by one add.
#include "fuzzsupport.h"

#include "common/drawline.h"
#include "common/drawlist.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {
// 8 or 9 fields at blanks and commas; the six reds ASCII digits within 32 bits; a blue field
// empty (left out) or such a number. The row then holds the reds, the non-empty blues and,
// for 8 fields, "00" for the missing second blue.
bool plainAccepts(const QString &line, QStringList *fields, int *numbers)
{
    QString text = line;
    text.replace(u',', u' ');
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    if (text.isEmpty())
        return false;
    *fields = text.split(u' ');
    if (fields->size() != 8 && fields->size() != 9)
        return false;
    *numbers = fields->size() == 8 ? 7 : 6;
    for (qsizetype i = 1; i < fields->size(); ++i) {
        const QString &f = fields->at(i);
        if (f.isEmpty()) {
            if (i <= 6)
                return false;
            continue;
        }
        qint64 value = 0;
        for (const QChar c : f) {
            if (c < u'0' || c > u'9')
                return false;
            value = std::min<qint64>(value * 10 + (c.unicode() - '0'), qint64(1) << 40);
        }
        if (value > std::numeric_limits<qint32>::max())
            return false;
        *numbers += i > 6 ? 1 : 0;
    }
    return true;
}

bool sameRows(const DrawList &a, const DrawList &b)
{
    if (a.count() != b.count())
        return false;
    for (int r = 0; r < a.count(); ++r) {
        if (a.key(r) != b.key(r) || a.issue(r) != b.issue(r) || a.numberText(r) != b.numberText(r))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = anyText(fuzzBytes(data, size)).split(u'\n');
    for (const QString &line : lines) {
        QStringList fields;
        int expected = 0;
        const std::optional<DrawRow> row = parseDrawLine(line);
        FUZZ_CHECK(row.has_value() == plainAccepts(line, &fields, &expected));
        if (!row)
            continue;
        FUZZ_CHECK(row->cells[DrawList::IssueColumn] == fields.first());
        FUZZ_CHECK(row->key == DrawList::keyFor(fields.first()));
        const QStringList numbers = row->cells[DrawList::NumbersColumn].split(u' ');
        FUZZ_CHECK(numbers.size() == expected);
        for (qsizetype i = 1; i < 6; ++i)
            FUZZ_CHECK(numbers.at(i - 1).toLongLong() <= numbers.at(i).toLongLong());
        // A row's own line is already in order: it reads back unchanged, but for the "00" that a
        // line of one blue gains.
        const QString again = row->cells[DrawList::IssueColumn] + u' ' + row->cells[DrawList::NumbersColumn];
        const std::optional<DrawRow> reread = parseDrawLine(again);
        const QString readBack = row->cells[DrawList::NumbersColumn] + (numbers.size() == 7 ? " 00" : "");
        FUZZ_CHECK(reread && reread->cells[DrawList::NumbersColumn] == readBack);
    }

    DrawList batch;
    DrawList single;
    int added = 0;
    for (const QString &line : lines)
        added += 添加一行开奖号码(single, line) ? 1 : 0;
    FUZZ_CHECK(addDrawLines(batch, lines) == added);
    FUZZ_CHECK(sameRows(batch, single));
    return 0;
}
