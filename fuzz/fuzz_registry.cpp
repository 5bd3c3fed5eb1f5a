// The registry layer over a hive file the fuzzer writes: a hive that a plain reading of the
// format accepts is read with every key and value as written, and a change keeps all of it;
// any other hive is kept aside byte for byte before the change replaces it.
#include "fuzzsupport.h"
#include "testsupport.h"

#include "platform/registry.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cmath>

namespace {
struct Value
{
    quint32 type = 0;
    QByteArray data;
};
// Values by folded name, keys by folded path.
using Model = QMap<QString, QMap<QString, Value>>;

bool validPath(const QString &path)
{
    if (path.isEmpty())
        return true;
    if (path.size() > 32767)
        return false;
    for (const QString &part : path.split(u'\\'))
        if (part.isEmpty() || part.size() > 255)
            return false;
    return true;
}

// The hive format read plainly: {"keys": [{"path": text, "values": [{"name", "type", "data"}]}]}
// with data in hex; later entries of a name win. nullopt for anything else.
std::optional<Model> plainHive(const QByteArray &bytes)
{
    Model model;
    if (bytes.isEmpty())
        return model;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(u"keys").isArray())
        return std::nullopt;
    for (const QJsonValue &k : doc.object().value(u"keys").toArray()) {
        if (!k.isObject() || !k[u"path"].isString() || !k[u"values"].isArray())
            return std::nullopt;
        const QString path = k[u"path"].toString();
        if (!validPath(path))
            return std::nullopt;
        QString folded;
        for (const QString &part : path.isEmpty() ? QStringList() : path.split(u'\\')) {
            folded += (folded.isEmpty() ? QString() : QStringLiteral("\\")) + part.toCaseFolded();
            model[folded];
        }
        QMap<QString, Value> &values = model[folded];
        for (const QJsonValue &v : k[u"values"].toArray()) {
            if (!v.isObject() || !v[u"name"].isString() || !v[u"type"].isDouble() || !v[u"data"].isString())
                return std::nullopt;
            const double type = v[u"type"].toDouble();
            const QString hex = v[u"data"].toString();
            if (v[u"name"].toString().size() > 16383 || type < 0 || type > 4294967295.0 || type != std::floor(type)
                || hex.size() % 2 != 0 || hex.size() / 2 > 1024 * 1024)
                return std::nullopt;
            for (const QChar c : hex)
                if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
                    return std::nullopt;
            values[v[u"name"].toString().toCaseFolded()] = Value { quint32(type), QByteArray::fromHex(hex.toLatin1()) };
        }
    }
    return model;
}

// Every key and value of the model reads back through the store as written.
void checkReads(RegistryStore &store, const Model &model)
{
    for (auto key = model.cbegin(); key != model.cend(); ++key) {
        Reg::Handle handle = 0;
        FUZZ_CHECK(store.openKey(Reg::HKEY_CURRENT_USER, key.key(), Reg::KEY_READ, &handle) == Reg::ERROR_SUCCESS);
        for (auto value = key->cbegin(); value != key->cend(); ++value) {
            quint32 type = 0;
            quint32 needed = 0;
            FUZZ_CHECK(store.queryValue(handle, value.key(), &type, nullptr, &needed) == Reg::ERROR_SUCCESS);
            FUZZ_CHECK(type == value->type && needed == quint32(value->data.size()));
            QByteArray data(qsizetype(needed) + 1, '\0');
            quint32 room = quint32(data.size());
            FUZZ_CHECK(store.queryValue(handle, value.key(), &type, data.data(), &room) == Reg::ERROR_SUCCESS);
            FUZZ_CHECK(data.left(room) == value->data);
        }
        if (handle != Reg::HKEY_CURRENT_USER)
            store.closeKey(handle);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size).toByteArray();
    const QString user = freshFolder(QStringLiteral("registry-user"));
    RegistryStore store(user, freshFolder(QStringLiteral("registry-machine")));
    const QString hive = store.hiveFile(Reg::HKEY_CURRENT_USER);
    writeBytes(hive, bytes);

    std::optional<Model> model = plainHive(bytes);
    if (model)
        checkReads(store, *model);

    Reg::Handle key = 0;
    FUZZ_CHECK(store.createKey(Reg::HKEY_CURRENT_USER, QStringLiteral("Software\\Fuzz"), &key) == Reg::ERROR_SUCCESS);
    FUZZ_CHECK(store.setValue(key, QStringLiteral("Check"), Reg::REG_SZ, "written") == Reg::ERROR_SUCCESS);
    store.closeKey(key);

    const QStringList aside = QDir(user).entryList({ QStringLiteral("*.damaged-*") }, QDir::Files);
    if (model) {
        FUZZ_CHECK(aside.isEmpty());
    } else {
        FUZZ_CHECK(aside.size() == 1);
        FUZZ_CHECK(readBytes(QDir(user).filePath(aside.first())) == bytes);
        model = Model();
    }
    (*model)[QStringLiteral("software")];
    (*model)[QStringLiteral("software\\fuzz")][QStringLiteral("check")] = Value { Reg::REG_SZ, "written" };
    checkReads(store, *model);
    return 0;
}
