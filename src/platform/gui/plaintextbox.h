#pragma once

#include <QPlainTextEdit>

// The multi-line text box every window uses. A paste takes only the clipboard's text: Qt's own
// insert crashes under X when the clipboard has no owner (nothing copied since the copying
// program quit), and none of these boxes holds anything but plain text.
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
