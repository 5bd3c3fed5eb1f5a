#pragma once

#include "forecast/ui/groupfilterbox.h"

#include <QDialog>
#include <QStringList>

class DrawList;
class QLabel;
class QLineEdit;
class QPushButton;
class RichTextBox;

// "除3余数过滤": keeps the groups whose reds have, position by position, the remainders by 3
// of the newest draw's reds. Opening it sorts the main window's draw list newest first.
class divide3remaind : public QDialog
{
    Q_OBJECT
public:
    divide3remaind(DrawList &list, QWidget *parent);

    // Run at every opening, by the constructor.
    void Form_Load();
    // 开始过滤
    void Command4_Click();
    // The box tools: 清空, 全选, 导入 for the groups; 清空, 全选, 另存为 for the result.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
    void Command9_Click();
    void Command11_Click();

    // Whether a group line has the newest draw's remainder pattern.
    bool 号码是否合格(const QString &line) const;

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label6 = nullptr;
    RichTextBox *RichTextBox1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QLabel *Label4 = nullptr;
    RichTextBox *RichTextBox3 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command11 = nullptr;
    QPushButton *Command4 = nullptr;
    GroupFileDialog CommonDialog1;

    // Set at every load. 上期余数 is empty when the newest draw has no six reds (or there is
    // no draw); then no line passes.
    QStringList 上期余数;
    QString 余0号码;
    QString 余1号码;
    QString 余2号码;

private:
    DrawList &m_list;
};
