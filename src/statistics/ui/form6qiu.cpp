/*
 * Shows the six red positions' ranges as text, taken from Shared::ballRangeTable once, while the
 * dialog is being built. Later changes to the table appear only after another Form_Load, which
 * replaces the box's content.
 */
#include "statistics/ui/form6qiu.h"

#include "common/ballrange.h"
#include "common/processvalues.h"
#include "platform/gui/fonts.h"
#include "platform/gui/plaintextbox.h"
#include "statistics/rangepicker.h"

#include <QPushButton>

Form6Qiu::Form6Qiu(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("目前6个球设置的范围"));
    setFixedSize(280, 250);

    Text1 = new PlainTextBox(this);
    Text1->setGeometry(10, 10, 260, 180);
    Text1->setFont(namedFont(QStringLiteral("微软雅黑"), 10.5));
    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command1->setGeometry(95, 204, 90, 30);
    connect(Command1, &QPushButton::clicked, this, &Form6Qiu::Command1_Click);

    // Must follow the creation of Text1, which Form_Load writes to without a check.
    Form_Load();
}

void Form6Qiu::Form_Load()
{
    // The box keeps LF; the CR LF of the range text is spoken at text().
    Text1->setPlainText(
        QString(六个球取值范围文本(Shared::ballRangeTable)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Form6Qiu::Command1_Click()
{
    // Closes without reading the box: its text does not go back into the range table.
    accept();
}

QString Form6Qiu::text() const
{
    return Text1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
