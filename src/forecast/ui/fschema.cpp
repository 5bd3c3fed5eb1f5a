/*
 * Fills a text box with the schema template on construction, so a caller can save that text
 * without ever showing the dialog.
 */
#include "forecast/ui/fschema.h"

#include "forecast/dedup.h"
#include "platform/gui/richtextbox.h"

#include <QVBoxLayout>

fSchema::fSchema(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fSchema"));
    setWindowTitle(QStringLiteral("Schema.ini"));
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setText(SchemaIniTemplate());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RichTextBox1);
}
