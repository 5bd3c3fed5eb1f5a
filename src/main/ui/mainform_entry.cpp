// The 列表 menu's windows: adding, changing and batch-importing draws.
#include "main/ui/mainform.h"

#include "common/drawlist.h"
#include "main/ui/formadd.h"
#include "main/ui/forminput.h"

#include <QLineEdit>

// The split and the count run however the window was closed, cancel included.
void MainForm::menu添加_Click()
{
    FormAdd window(*m_list, this);
    window.添加模式 = true;
    window.exec();
    menu拆分八位数字_Click();
    显示彩票期数();
}

void MainForm::menu修改_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    FormAdd window(*m_list, this);
    window.添加模式 = false;
    window.修改行 = row;
    window.Text1->setText(m_list->issue(row));
    window.Text2->setText(m_list->numberText(row));
    window.exec();
    menu拆分八位数字_Click();
}

void MainForm::menu导入_Click()
{
    // A large import resets the view in one go; the row the user had selected stays selected.
    const int selected = selectedRow();
    FormInput window(*m_list, this);
    window.exec();
    menu拆分八位数字_Click();
    显示彩票期数();
    if (selected >= 0 && selectedRow() != selected)
        selectRow(selected);
}
