/*
 * Shows a small modal form for one draw and writes the result into the caller's DrawList. The
 * caller sets 添加模式, and for a change also 修改行 and both text boxes, before exec(). 添加 checks the
 * two texts first and touches the list only when they pass; 取消 leaves it untouched.
 */
#include "main/ui/formadd.h"

#include "common/ballnumbers.h"
#include "common/drawline.h"
#include "common/drawlist.h"
#include "main/drawentry.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/windowhelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The list is held by reference, so it must outlive the window.
FormAdd::FormAdd(DrawList &list, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("添加或者修改已经开奖的号码"));
    setFixedSize(417, 141);

    Label1 = new QLabel(QStringLiteral("彩票期号："), this);
    Label1->setGeometry(24, 20, 72, 24);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(100, 20, 293, 24);
    Label3 = new QLabel(QStringLiteral("彩票号码："), this);
    Label3->setGeometry(24, 56, 72, 24);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(100, 56, 293, 24);

    Command1 = new QPushButton(QStringLiteral("添加"), this);
    Command1->setGeometry(100, 96, 100, 30);
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command2->setGeometry(293, 96, 100, 30);
    connect(Command1, &QPushButton::clicked, this, &FormAdd::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormAdd::Command2_Click);

    centreOnScreen(*this);
}

QList<qint32> FormAdd::排升序6个数字(const QList<qint32> &numbers)
{
    return 排序6个号码(numbers);
}

void FormAdd::Command1_Click()
{
    const DrawEntry entry = checkDrawEntry(Text1->text(), Text2->text());
    if (entry.problem != DrawEntry::Problem::None) {
        // The window stays open with the typed text in place, so the user can correct it and press
        // 添加 again.
        msgCritical(this, drawEntryMessage(entry.problem));
        return;
    }
    // A taken issue is refused silently in both modes: the list keeps the row it has.
    const QString key = DrawList::keyFor(entry.issue);
    if (添加模式)
        m_list.append(key, entry.issue, entry.numberText);
    else
        m_list.changeRow(修改行, key, entry.issue, entry.numberText);
    // Closes even when the list refused the row; the result of the call above is not looked at.
    accept();
}

void FormAdd::Command2_Click()
{
    reject();
}
