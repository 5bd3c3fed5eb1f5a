#pragma once

#include "forecast/ui/groupfilterbox.h"

#include <QDialog>

class QLabel;
class QPushButton;
class RichTextBox;

// "号码组过滤": removes the lines of a second group list from a first one.
class BatFilter : public QDialog
{
    Q_OBJECT
public:
    explicit BatFilter(QWidget *parent = nullptr);

    // 开始过滤
    void Command7_Click();
    // The box tools: 清空, 全选, 导入 for the existing groups and for the lines to remove;
    // 清空, 全选, 另存为 for the result.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command8_Click();
    void Command9_Click();
    void Command11_Click();

    QLabel *Label1 = nullptr;
    RichTextBox *RichTextBox1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QLabel *Label2 = nullptr;
    RichTextBox *RichTextBox2 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QLabel *Label3 = nullptr;
    RichTextBox *RichTextBox3 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command11 = nullptr;
    QPushButton *Command7 = nullptr;
    GroupFileDialog CommonDialog1;

    // Closing the window lets a running filter stop at its next pause.
    void done(int result) override;

private:
    bool m_closed = false;
};
