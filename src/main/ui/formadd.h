#pragma once

#include <QDialog>
#include <QList>

class DrawList;
class QLabel;
class QLineEdit;
class QPushButton;

// "添加或者修改已经开奖的号码": adds one draw, or changes the row the main list has selected.
class FormAdd : public QDialog
{
    Q_OBJECT
public:
    explicit FormAdd(DrawList &list, QWidget *parent = nullptr);

    // True: "添加" appends a new row. False: it changes 修改行 (0 = top row).
    bool 添加模式 = true;
    int 修改行 = -1;

    void Command1_Click();
    void Command2_Click();

    static QList<qint32> 排升序6个数字(const QList<qint32> &numbers);

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    DrawList &m_list;
};
