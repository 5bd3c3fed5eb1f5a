#include "forecast/ui/fschema.h"

#include "platform/gui/richtextbox.h"

#include <QStringList>
#include <QVBoxLayout>

QString SchemaIniTemplate()
{
    // One line of the file to a line here.
    // clang-format off
    static const QStringList lines = {
        QStringLiteral("[customers.txt]"),
        QStringLiteral("Format=TabDelimited"),
        QStringLiteral("ColNameHeader=True"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral(";MaxScanRows 是驱动为判断各列的类型而扫描的行数。"),
        QStringLiteral(";设为 0 时扫描整个文件。"),
        QStringLiteral(";用 Col1、Col2…… 写明了各列时，就不必再扫描。"),
        QStringLiteral("[orders.txt]"),
        QStringLiteral("Format=Delimited(;)"),
        QStringLiteral("ColNameHeader=True"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[invoices.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("Col1=CustomerNumber Text Width 15"),
        QStringLiteral("Col2=InvoiceNumber Text Width 15"),
        QStringLiteral("Col3=Description Text Width 40"),
        QStringLiteral("Col4=Amount Currency Width 20"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[d123456.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("Col1=FN1 Char Width 2"),
        QStringLiteral("Col2=FN2 Char Width 3"),
        QStringLiteral("Col3=FN3 Char Width 3"),
        QStringLiteral("Col4=FN4 Char Width 3"),
        QStringLiteral("Col5=FN5 Char Width 3"),
        QStringLiteral("Col6=FN6 Char Width 3"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[s123456.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("Col1=FN1 Char Width 17"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[d1234567.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("Col1=FN1 Char Width 2"),
        QStringLiteral("Col2=FN2 Char Width 3"),
        QStringLiteral("Col3=FN3 Char Width 3"),
        QStringLiteral("Col4=FN4 Char Width 3"),
        QStringLiteral("Col5=FN5 Char Width 3"),
        QStringLiteral("Col6=FN6 Char Width 3"),
        QStringLiteral("Col7=FN7 Char Width 4"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QStringLiteral("[s1234567.txt]"),
        QStringLiteral("Format=FixedLength"),
        QStringLiteral("ColNameHeader=False"),
        QStringLiteral("MaxScanRows=0"),
        QStringLiteral("Col1=FN1 Char Width 21"),
        QStringLiteral("CharacterSet=ANSI"),
        QString(),
        QString(), // every line, the last empty one too, ends with CR LF
    };
    // clang-format on
    static const QString text = lines.join(QStringLiteral("\r\n"));
    return text;
}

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
