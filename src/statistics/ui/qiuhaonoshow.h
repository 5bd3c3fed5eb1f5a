#pragma once

#include <QDialog>

class DrawList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "统计最近未开奖红色球球号": the reds not drawn in the newest N draws. Its one lasting
// effect is the list's order: newest first, as "开始统计" leaves it.
class qiuhaonoshow : public QDialog
{
    Q_OBJECT
public:
    explicit qiuhaonoshow(DrawList &list, QWidget *parent = nullptr);

    void Form_Load();
    void Command1_Click();

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text1 = nullptr;

private:
    DrawList &m_list;
};
