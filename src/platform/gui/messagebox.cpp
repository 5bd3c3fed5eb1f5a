/*
 * Sends the four message functions through show, which either asks the installed handler or runs a
 * modal QMessageBox until it is closed. The handler is one shared slot, so setting it affects
 * every later message. Only msgQuestion passes the answer on.
 */
#include "platform/gui/messagebox.h"

#include "platform/appidentity.h"

#include <QMessageBox>

namespace {
MessageHandler &handler()
{
    // Built on first use, so it is ready whenever the first caller comes.
    static MessageHandler h;
    return h;
}

bool show(QWidget *parent, MessageKind kind, const QString &text)
{
    // An empty function tests false, which is how {} brings the real boxes back.
    if (handler())
        return handler()(kind, text);
    QMessageBox box(parent);
    box.setWindowTitle(App::title());
    box.setText(text);
    switch (kind) {
    case MessageKind::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (kind == MessageKind::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // An Ok box never returns Yes, so the other kinds give false, as does a question closed with
    // Escape.
    return box.exec() == QMessageBox::Yes;
}
} // namespace

void msgCritical(QWidget *parent, const QString &text)
{
    show(parent, MessageKind::Critical, text);
}
void msgInformation(QWidget *parent, const QString &text)
{
    show(parent, MessageKind::Information, text);
}
bool msgQuestion(QWidget *parent, const QString &text)
{
    return show(parent, MessageKind::Question, text);
}
void msgPlain(QWidget *parent, const QString &text)
{
    show(parent, MessageKind::Plain, text);
}
void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}
