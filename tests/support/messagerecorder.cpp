/*
 * Construction installs a handler that captures this object, so destruction must clear it again.
 */
#include "messagerecorder.h"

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
