#pragma once

#include <QDialog>

class DrawList;
class QComboBox;
class QLabel;
class QPushButton;

// "设置": shows one ball's range and opens that ball's chart, whose picker changes it.
class OptionForm : public QDialog
{
    Q_OBJECT
public:
    // The chart runs on this list (the main window's).
    explicit OptionForm(DrawList &list, QWidget *parent = nullptr);

    // Balls 1..6 show their range; any other ball leaves the labels as they are.
    void 显示最大最小设置(const qint32 &ball);
    void Form_Load();
    void Combo1_Click();
    void Command1_Click();
    void Command3_Click();

    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    qint32 chosenBall() const;

    DrawList &m_list;
};
