/*
 * Shows a fixed help text in a modal window with one button to close it. The constructor takes the
 * text from helpText() and changes its line ends for the editor, so the text itself keeps CR LF
 * for other callers.
 */
#include "main/ui/formuseage.h"

#include "platform/gui/fonts.h"
#include "platform/gui/plaintextbox.h"
#include "platform/gui/windowhelpers.h"

#include <QPushButton>

FormUseage::FormUseage(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("软件使用方法"));
    setFixedSize(616, 378);

    Text1 = new PlainTextBox(this);
    Text1->setGeometry(8, 8, 600, 322);
    Text1->setFont(namedFont(QStringLiteral("微软雅黑"), 10.5));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    // replace() works in place, hence the QString copy around the returned text. The box gets LF
    // alone as its line end.
    Text1->setPlainText(QString(helpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    Command1 = new QPushButton(QStringLiteral("关闭"), this);
    Command1->setGeometry(258, 338, 100, 30);
    connect(Command1, &QPushButton::clicked, this, &FormUseage::Command1_Click);

    centreOnScreen(*this);
}

void FormUseage::Command1_Click()
{
    // Closing a visible dialog rejects it, which ends the exec() the caller is waiting in.
    close();
}

QString FormUseage::helpText()
{
    return QStringLiteral("本软件的使用非常简单，软件内部已经集成了大量科学的计算模式，\r\n"
                          "不需要做繁杂的人为干预，操作步骤如下：\r\n"
                          "1、点击设置菜单，设置1－6号球的最大取值和最小取值；\r\n"
                          "2、点击预测菜单，点击下期预测按钮，产生一组彩票预测值，如果需要多个，就多次点击即可；\r\n"
                          "3、经常更新、增加双色球开奖历史清单，以保证数据的全面性和预测的科学性。\r\n");
}
