#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message the program shows goes through these, titled with the application title.
enum class MessageKind { Critical, Information, Question, Plain };

void msgCritical(QWidget *parent, const QString &text);
void msgInformation(QWidget *parent, const QString &text);
// Yes/No with the question icon; true for Yes.
bool msgQuestion(QWidget *parent, const QString &text);
// No icon.
void msgPlain(QWidget *parent, const QString &text);

// Tests answer the boxes here instead of a person: the handler gets each box in turn and
// returns the answer to a question (ignored for the other kinds). Pass {} to show real boxes.
using MessageHandler = std::function<bool(MessageKind kind, const QString &text)>;
void setMessageHandler(MessageHandler handler);
