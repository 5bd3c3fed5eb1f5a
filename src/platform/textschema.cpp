/*
 * Turns two texts, a connection text and the contents of Schema.ini, into the layout of one
 * fixed-width table. parseConnection splits the connection text into pairs and checks them; the
 * settings it yields go to tableLayout as defaults. tableLayout splits Schema.ini into sections,
 * picks the one of the table file and hands its ColN values to parseColumn, which maps type names
 * through valueKind. Both fill their output only on success, while parseConnectionText and
 * parseColumn may leave theirs half filled when they return false. Nothing is remembered between
 * calls.
 */
#include "platform/textschema.h"

#include <QRegularExpression>
#include <QStringList>

namespace TextDb {

namespace {
const QString jetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

// A null error is allowed: the caller then learns only that the call failed.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

// Strips just spaces and tabs, so a carriage return stays and has to be removed by the caller. The
// result is a copy and may outlive the text viewed.
QString trimSpace(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    // For a text of blanks alone, begin has already reached end, so this loop does not run and the
    // slice is empty.
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin).toString();
}

// One pass with a single index i. For A=1; B="x;y" it stores a → 1, then b → x;y, as the quotes
// keep the inner semicolon from ending the value.
bool parseConnectionText(const QString &text, QHash<QString, QString> *pairs)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Skipping separators in a run makes doubled and trailing semicolons harmless.
        while (i < n && (text[i] == u';' || text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        const qsizetype equals = text.indexOf(u'=', i);
        if (equals < 0)
            return false;
        const QString key = trimSpace(QStringView(text).sliced(i, equals - i)).toLower();
        if (key.isEmpty())
            return false;
        i = equals + 1;
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        QString value;
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            // The opening quote is remembered, so the other kind of quote is an ordinary character
            // inside the value.
            const QChar quote = text[i++];
            bool closed = false;
            while (i < n) {
                if (text[i] == quote) {
                    // The doubled quote must be tested before the closing one, or "a""b" would end
                    // after a instead of giving a"b.
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                return false;
            while (i < n && (text[i] == u' ' || text[i] == u'\t'))
                ++i;
            // After a closing quote only blanks may come before the next semicolon; "x"y is
            // refused rather than cut short.
            if (i < n && text[i] != u';')
                return false;
        } else {
            qsizetype end = text.indexOf(u';', i);
            if (end < 0)
                end = n;
            value = trimSpace(QStringView(text).sliced(i, end - i));
            // i stays on the semicolon, or at the end of the text; the next round skips it. An
            // empty value, as in "key=;", is still stored.
            i = end;
        }
        pairs->insert(key, value);
    }
    return true;
}

// The text is compared whole, so callers pass it trimmed. The empty result lets them report a bad
// value instead of taking it for No.
std::optional<bool> yesNo(const QString &text)
{
    const QString t = text.toLower();
    if (t == u"yes" || t == u"true" || t == u"1")
        return true;
    if (t == u"no" || t == u"false" || t == u"0")
        return false;
    return std::nullopt;
}

QString badFolderMessage(const QString &folder)
{
    return QStringLiteral("“%1”不是一个有效的路径。请确认路径名称拼写是否正确。").arg(folder);
}

bool parseConnection(const QString &connectionText, ConnectionSettings *settings, QString *error)
{
    QHash<QString, QString> pairs;
    if (!parseConnectionText(connectionText, &pairs)) {
        setError(error, QStringLiteral("连接字符串的格式不对。"));
        return false;
    }
    // A missing provider reads as an empty text and is refused here too.
    if (pairs.value(QStringLiteral("provider")).compare(jetProvider, Qt::CaseInsensitive) != 0) {
        setError(error,
            QStringLiteral("未找到提供程序“%1”。该程序可能未正确安装。").arg(pairs.value(QStringLiteral("provider"))));
        return false;
    }

    // "text;HDR=No;FMT=FixedLength": the kind of files, then the defaults of their format.
    ConnectionSettings result;
    bool textFiles = false;
    const QString extended = pairs.value(QStringLiteral("extended properties"));
    // The outer quotes are gone by now, so the semicolons inside the value can separate its items.
    for (const QString &item : extended.split(u';')) {
        const QString t = trimSpace(item);
        const qsizetype equals = t.indexOf(u'=');
        if (equals < 0) {
            // The last item without "=" decides: "text;other" ends as false, while empty items
            // change nothing.
            if (t.compare(u"text", Qt::CaseInsensitive) == 0)
                textFiles = true;
            else if (!t.isEmpty())
                textFiles = false;
            continue;
        }
        const QString key = trimSpace(QStringView(t).first(equals)).toLower();
        const QString value = trimSpace(QStringView(t).sliced(equals + 1));
        if (key == u"hdr") {
            const auto yes = yesNo(value);
            if (!yes) {
                setError(error, QStringLiteral("扩展属性 HDR 的值“%1”不是 Yes 或 No。").arg(value));
                return false;
            }
            result.header = *yes;
        } else if (key == u"fmt") {
            // Stored unchecked, because a table's section may override it; tableLayout checks the
            // format finally chosen.
            result.format = value;
        }
    }
    if (!textFiles) {
        setError(error, QStringLiteral("找不到可安装的 ISAM：扩展属性“%1”不是文本文件（text）。").arg(extended));
        return false;
    }

    result.folder = pairs.value(QStringLiteral("data source"));
    if (result.folder.isEmpty()) {
        setError(error, badFolderMessage(result.folder));
        return false;
    }
    *settings = result;
    return true;
}

// Lines before the first section header have no section to go to and are dropped.
QHash<QString, IniSection> parseSchemaIni(const QString &text)
{
    QHash<QString, IniSection> sections;
    IniSection *current = nullptr;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        // trimSpace keeps a carriage return, so without this a header in a CRLF file would not end
        // with "]".
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString t = trimSpace(line);
        if (t.isEmpty() || t.startsWith(u';'))
            continue;
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            // Creates the section or finds the earlier one. The pointer into the hash stays valid
            // because sections gains entries only here, where current is set anew.
            current = &sections[trimSpace(QStringView(t).sliced(1, t.size() - 2)).toLower()];
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them.
        const qsizetype equals = t.indexOf(u'=');
        if (current && equals > 0)
            current->insert(
                trimSpace(QStringView(t).first(equals)).toLower(), trimSpace(QStringView(t).sliced(equals + 1)));
    }
    return sections;
}

// Dates count as text, so they keep the spelling they have in the file.
std::optional<ValueKind> valueKind(const QString &type)
{
    static const QHash<QString, ValueKind> kinds = {
        { QStringLiteral("char"), ValueKind::Text },
        { QStringLiteral("text"), ValueKind::Text },
        { QStringLiteral("memo"), ValueKind::Text },
        { QStringLiteral("longchar"), ValueKind::Text },
        { QStringLiteral("date"), ValueKind::Text },
        { QStringLiteral("datetime"), ValueKind::Text },
        { QStringLiteral("byte"), ValueKind::Integer },
        { QStringLiteral("short"), ValueKind::Integer },
        { QStringLiteral("integer"), ValueKind::Integer },
        { QStringLiteral("long"), ValueKind::Integer },
        { QStringLiteral("bit"), ValueKind::Integer },
        { QStringLiteral("single"), ValueKind::Real },
        { QStringLiteral("float"), ValueKind::Real },
        { QStringLiteral("double"), ValueKind::Real },
        { QStringLiteral("currency"), ValueKind::Real },
    };
    const auto it = kinds.constFind(type.toLower());
    if (it == kinds.constEnd())
        return std::nullopt;
    return *it;
}

// Expects a fresh Column: without a Width word its width is left as it was. "FN1 Char Width 17"
// gives the name FN1, then the words Char, Width and 17.
bool parseColumn(const QString &spec, Column *column, QString *error)
{
    QString rest;
    if (spec.startsWith(u'"')) {
        const qsizetype close = spec.indexOf(u'"', 1);
        if (close < 0) {
            setError(error, QStringLiteral("Schema.ini 中的列“%1”少了一个引号。").arg(spec));
            return false;
        }
        column->name = spec.mid(1, close - 1);
        rest = spec.mid(close + 1);
    } else {
        qsizetype blank = spec.indexOf(u' ');
        // The name ends at the first space or tab, whichever comes earlier.
        if (const qsizetype tab = spec.indexOf(u'\t'); tab >= 0 && (blank < 0 || tab < blank))
            blank = tab;
        column->name = blank < 0 ? spec : spec.left(blank);
        rest = blank < 0 ? QString() : spec.mid(blank + 1);
    }
    QStringList words;
    // Text after a quoted name starts with a blank, which makes the first piece empty; empty
    // pieces are dropped so that words.first() is the type.
    for (const QString &word : rest.split(QRegularExpression(QStringLiteral("[ \t]+")))) {
        if (!word.isEmpty())
            words.append(word);
    }
    if (column->name.isEmpty() || words.isEmpty()) {
        setError(error, QStringLiteral("Schema.ini 中的列“%1”没有写明名称和类型。").arg(spec));
        return false;
    }
    const auto kind = valueKind(words.first());
    if (!kind) {
        setError(error, QStringLiteral("Schema.ini 中的列“%1”的类型“%2”无法识别。").arg(column->name, words.first()));
        return false;
    }
    column->kind = *kind;
    // Starts after the type and stops one word early, so a final "Width" without a number is never
    // read past. If Width is repeated, the last one counts.
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        if (words[i].compare(u"width", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            column->width = words[i + 1].toInt(&ok);
            if (!ok || column->width <= 0)
                column->width = 0;
        }
    }
    // A fixed-width line has no separators, so a column without a width would leave the place of
    // those after it unknown.
    if (column->width <= 0) {
        setError(error, QStringLiteral("Schema.ini 中的定长列“%1”没有有效的宽度。").arg(column->name));
        return false;
    }
    return true;
}

bool tableLayout(const QString &schemaIni, const QString &fileName, const ConnectionSettings &defaults,
    TableLayout *layout, QString *error)
{
    const QHash<QString, IniSection> sections = parseSchemaIni(schemaIni);
    // parseSchemaIni stores section names in lower case, so the file name must be lowered to
    // match.
    const auto found = sections.constFind(fileName.toLower());
    if (found == sections.constEnd()) {
        setError(error, QStringLiteral("Schema.ini 中没有表文件“%1”的一节。").arg(fileName));
        return false;
    }
    const IniSection &section = *found;

    // The default applies only when the key is absent; an empty "Format=" stays empty and is
    // refused below.
    const QString format = section.value(QStringLiteral("format"), defaults.format);
    if (format.compare(u"FixedLength", Qt::CaseInsensitive) != 0) {
        setError(error,
            QStringLiteral("表文件“%1”的格式“%2”无法读取：只能读取定长（FixedLength）的表。").arg(fileName, format));
        return false;
    }

    TableLayout result;
    result.header = defaults.header;
    // A ColNameHeader that is present but unreadable is an error, not a reason to fall back on the
    // connection's HDR.
    if (section.contains(QStringLiteral("colnameheader"))) {
        const auto header = yesNo(section.value(QStringLiteral("colnameheader")));
        if (!header) {
            setError(
                error, QStringLiteral("Schema.ini 中表文件“%1”的 ColNameHeader 不是 True 或 False。").arg(fileName));
            return false;
        }
        result.header = *header;
    }

    const QString characterSet = section.value(QStringLiteral("characterset"), QStringLiteral("ANSI")).toLower();
    if (characterSet == u"ansi" || characterSet == u"oem")
        result.encoding = QStringConverter::System;
    else if (characterSet == u"65001" || characterSet == u"utf-8" || characterSet == u"utf8")
        result.encoding = QStringConverter::Utf8;
    else {
        setError(error, QStringLiteral("Schema.ini 中表文件“%1”的字符集“%2”无法识别。").arg(fileName, characterSet));
        return false;
    }

    // Columns follow their numbers, not the order of the lines, and the first gap ends them: Col1,
    // Col2 and Col4 give two columns.
    for (int n = 1; section.contains(QStringLiteral("col%1").arg(n)); ++n) {
        Column column;
        if (!parseColumn(section.value(QStringLiteral("col%1").arg(n)), &column, error))
            return false;
        result.columns.append(column);
    }
    if (result.columns.isEmpty()) {
        setError(error, QStringLiteral("Schema.ini 中表文件“%1”的一节没有列（Col1=...）。").arg(fileName));
        return false;
    }
    *layout = result;
    return true;
}

} // namespace TextDb
