/*
 * Takes a pasted block of draw lines and adds it to the caller's DrawList in one step. 导入 reads
 * the box through text(), which turns the editor's line ends into CR LF, then splits at those ends
 * and hands the lines to addDrawLines. 取消 closes without touching the list, and 清空 only empties
 * the box.
 */
#include "main/ui/forminput.h"

#include "common/drawline.h"
#include "common/textutil.h"
#include "platform/gui/plaintextbox.h"
#include "platform/gui/windowhelpers.h"

#include <QLabel>
#include <QPushButton>

FormInput::FormInput(DrawList &list, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("导入福彩开奖历史"));
    setFixedSize(339, 453);

    Label1 = new QLabel(QStringLiteral("注意格式："), this);
    Label1->setGeometry(12, 8, 315, 18);
    Label2 = new QLabel(QStringLiteral("期号  6个红色球 1-2个蓝色球 （空格隔开数字） 例如："), this);
    Label2->setGeometry(12, 28, 315, 18);
    Label3 = new QLabel(QStringLiteral("2007024 08 09 17 25 27 32 06 15"), this);
    Label3->setGeometry(12, 48, 315, 18);

    Text1 = new PlainTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(12, 70, 315, 350);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Command3 = new QPushButton(QStringLiteral("清空"), this);
    Command3->setGeometry(12, 424, 97, 25);
    Command1 = new QPushButton(QStringLiteral("导入"), this);
    Command1->setGeometry(121, 424, 97, 25);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command2->setGeometry(230, 424, 97, 25);
    connect(Command1, &QPushButton::clicked, this, &FormInput::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormInput::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FormInput::Command3_Click);

    centreOnScreen(*this);
}

QString FormInput::text() const
{
    // The editor keeps LF between its lines.
    return Text1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The separator here must match the line ends text() produces: a box showing two lines gives a
// list of two strings. With a bare LF as separator each line but the last would keep a CR at its
// end.
void FormInput::Command1_Click()
{
    const QString all = trimBlanks(text());
    if (!all.isEmpty())
        addDrawLines(m_list, all.split(QStringLiteral("\r\n")));
    // An empty box also closes the window as accepted, with nothing added.
    accept();
}

void FormInput::Command2_Click()
{
    reject();
}

void FormInput::Command3_Click()
{
    Text1->clear();
}
