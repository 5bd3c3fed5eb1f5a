#pragma once

#include "platform/messagebox.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class DrawList;

// Answers the program's message boxes during a test and remembers each one.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    // Answers to questions, taken in order; Yes when none is left.
    QList<bool> answers;
    QList<QPair<MessageKind, QString>> shown;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().second; }
};

// Empties the test's program folder and settings, so each case starts as a new user.
void resetTestHome();
// A file inside the test's program folder.
QString homeFile(const QString &name);
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

// Fills the list with draws 2007001, 2007002, … of these number texts, split into ball columns
// as at start-up.
void fillDraws(DrawList &list, const QStringList &numberTexts);
