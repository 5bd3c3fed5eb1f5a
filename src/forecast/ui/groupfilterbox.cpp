/*
 * Implements the shared tools that clear, select, load and save a text box. Import and save first
 * ask GroupFileDialog for a path and touch the box or the disk only if one comes back; the dialog
 * object carries the last folder from one question to the next.
 */
#include "forecast/ui/groupfilterbox.h"

#include "platform/gui/richtextbox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

QString GroupFileDialog::ask(bool save)
{
    // A fresh dialog, so no name is left over from the previous question.
    QFileDialog dialog(m_parent);
    dialog.setNameFilter(QStringLiteral("*.txt"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening requires an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Empty until the first question has ended, which leaves the starting folder to Qt.
    if (!m_folder.isEmpty())
        dialog.setDirectory(m_folder);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const QStringList files = accepted ? dialog.selectedFiles() : QStringList();
    const QString file = files.isEmpty() ? QString() : files.first();
    // A typed full path may name another folder than the one on show.
    m_folder = file.isEmpty() ? dialog.directory().absolutePath() : QFileInfo(file).absolutePath();
    return file;
}

void clearBox(RichTextBox *box)
{
    box->setText(QString());
}

void selectAllInBox(RichTextBox *box)
{
    box->selectAllText();
}

void importIntoBox(GroupFileDialog &dialog, RichTextBox *box)
{
    const QString path = dialog.askOpen();
    if (!path.isEmpty())
        box->loadFile(path);
}

void saveBoxAs(GroupFileDialog &dialog, const RichTextBox *box)
{
    const QString path = dialog.askSave();
    if (!path.isEmpty())
        box->saveFile(path);
}

QPushButton *addToolButton(QHBoxLayout *row, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}
