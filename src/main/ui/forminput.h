#pragma once

#include <QDialog>

class DrawList;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "导入福彩开奖历史": pasted draw lines, one per line, imported in one go.
class FormInput : public QDialog
{
    Q_OBJECT
public:
    explicit FormInput(DrawList &list, QWidget *parent = nullptr);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The box's text with its lines ended by CR LF.
    QString text() const;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

private:
    DrawList &m_list;
};
