#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "目前6个球设置的范围": the six red positions' ranges as they are now.
class Form6Qiu : public QDialog
{
    Q_OBJECT
public:
    explicit Form6Qiu(QWidget *parent = nullptr);

    void Form_Load();
    void Command1_Click();
    // Text1's content with CR LF line ends, as the box holds it.
    QString text() const;

    QPlainTextEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
};
