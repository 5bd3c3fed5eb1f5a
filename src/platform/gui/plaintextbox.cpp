/*
 * Limits what the editor accepts from a paste or drop to plain text, with both overrides refusing
 * a null source or one without text.
 */
#include "platform/gui/plaintextbox.h"

#include <QMimeData>

PlainTextBox::PlainTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void PlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertPlainText(source->text());
}
