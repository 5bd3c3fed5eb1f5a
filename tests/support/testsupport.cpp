#include "testsupport.h"

#include "common/appidentity.h"
#include "common/appsettings.h"
#include "main/drawlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

MessageRecorder::MessageRecorder()
{
    setMessageHandler([this](MessageKind kind, const QString &text) {
        shown.append({ kind, text });
        return answers.isEmpty() ? true : answers.takeFirst();
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHandler({});
}

void resetTestHome()
{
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

void fillDraws(DrawList &list, const QStringList &numberTexts)
{
    list.clear();
    for (int i = 0; i < numberTexts.size(); ++i) {
        const QString issue = QString::number(2007001 + i);
        list.append(DrawList::keyFor(issue), issue, numberTexts.at(i));
    }
    list.splitBallColumns();
}
