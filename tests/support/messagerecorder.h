#pragma once

#include "platform/gui/messagebox.h"

#include <QList>
#include <QPair>
#include <QString>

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
