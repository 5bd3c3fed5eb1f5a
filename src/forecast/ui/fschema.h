#pragma once

#include <QDialog>
#include <QString>

class RichTextBox;

// The schema file that the duplicate removal writes beside its table: the text-file driver's
// description of every table file the program may write, with a few sample sections.
// Lines end with CR LF.
QString SchemaIniTemplate();

// Holds the schema template as the text of its box; it is never shown. The duplicate removal
// creates one for each run and saves RichTextBox1 as "Schema.ini".
class fSchema : public QDialog
{
    Q_OBJECT
public:
    explicit fSchema(QWidget *parent = nullptr);

    RichTextBox *RichTextBox1 = nullptr;
};
