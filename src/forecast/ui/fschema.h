#pragma once

#include <QDialog>

class RichTextBox;

// Holds the schema template (SchemaIniTemplate, forecast/dedup.h) as the text of its box; it is
// never shown. The duplicate removal creates one for each run and saves RichTextBox1 as
// "Schema.ini".
class fSchema : public QDialog
{
    Q_OBJECT
public:
    explicit fSchema(QWidget *parent = nullptr);

    RichTextBox *RichTextBox1 = nullptr;
};
