#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class RichTextBox;

// The About window: title, version and the operating-system description, which it copies to
// the clipboard; it starts the system-information program and opens the maker's two sites.
class About : public QDialog
{
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);

    // One value of the program's registry as text; see GetKeyValue in system/sysinfo.h.
    bool GetKeyValue(qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);
    void StartSysInfo();

    void Timer1_Timer();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Label2_Click();
    void Label3_Click();

    QLabel *lsoftname = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    RichTextBox *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The addresses the two site labels show and open.
    QString m_productSite;
    QString m_quilletSite;
};
