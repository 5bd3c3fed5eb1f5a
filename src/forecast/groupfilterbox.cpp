/*
 * Clears, selects, loads and saves text boxes for the group windows, where loading and saving
 * first ask for a path through a file dialog the caller lends, and a cancelled dialog changes
 * neither box nor file.
 */
#include "forecast/groupfilterbox.h"

#include "platform/richtextbox.h"

#include <QFileDialog>

namespace {

// The chosen file, or an empty name when the dialog was cancelled.
QString askForFile(QFileDialog *dialog, QFileDialog::AcceptMode mode)
{
    // Import and save can share one dialog, so each call sets both modes anew; AnyFile lets a save
    // name a file that does not exist yet.
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->selectFile(QString());
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QFileDialog *newGroupFileDialog(QWidget *parent)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setNameFilter(QStringLiteral("*.txt"));
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    return dialog;
}

void clearBox(RichTextBox *box) { box->setText(QString()); }

void selectAllInBox(RichTextBox *box) { box->selectAllText(); }

void importIntoBox(QFileDialog *dialog, RichTextBox *box)
{
    const QString path = askForFile(dialog, QFileDialog::AcceptOpen);
    if (!path.isEmpty())
        box->loadFile(path);
}

void saveBoxAs(QFileDialog *dialog, const RichTextBox *box)
{
    const QString path = askForFile(dialog, QFileDialog::AcceptSave);
    if (!path.isEmpty())
        box->saveFile(path);
}
