#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The help window "软件使用方法".
class FormUseage : public QDialog
{
    Q_OBJECT
public:
    explicit FormUseage(QWidget *parent = nullptr);
    void Command1_Click();

    // The help text as the box holds it, lines ended by CR LF.
    static QString helpText();

    QPlainTextEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
};
