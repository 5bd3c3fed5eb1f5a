#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;
class RichTextBox;

// The box tools the two group-list filter windows share: 清空, 全选, 导入 and 另存为.

// The windows' file dialog: one "*.txt" entry, and "txt" appended to a name typed without an
// extension. Every question starts with an empty file name, in the folder the previous one
// ended in.
class GroupFileDialog
{
public:
    explicit GroupFileDialog(QWidget *parent)
        : m_parent(parent)
    {
    }
    // The chosen file, or an empty name when the dialog was cancelled.
    QString askOpen() { return ask(false); }
    QString askSave() { return ask(true); }

private:
    QString ask(bool save);
    QWidget *m_parent;
    QString m_folder;
};

void clearBox(RichTextBox *box);
// The whole text selected, and the box takes the focus.
void selectAllInBox(RichTextBox *box);
// Asks for a file and loads it into the box, replacing its text. A cancelled dialog, or a file
// that cannot be read as text, leaves the box as it was; no message is shown.
void importIntoBox(GroupFileDialog &dialog, RichTextBox *box);
// Asks for a file name and saves the box's text there, replacing the file whole. Nothing
// happens when the dialog is cancelled, and a failed save leaves the old file as it was.
void saveBoxAs(GroupFileDialog &dialog, const RichTextBox *box);

// A tool button at the end of a row of them; none of them is the window's default button, so
// Enter in a box never starts a run.
QPushButton *addToolButton(QHBoxLayout *row, const QString &caption, QWidget *parent);
