#pragma once

#include <QPlainTextEdit>

// The multi-line text box every window uses. A paste takes only the clipboard's text: Qt's own
// insert crashes under X when the clipboard has no owner (nothing copied since the copying
// program quit), and none of these boxes holds anything but plain text. Tab moves the focus on,
// as in every other control: a typed tab would only spoil the group lines the boxes hold.
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
