// The web import and the About window.
#include "main/mainform.h"

#include "online/ui/formsearchpic.h"

// The count and the split run however the window was closed, so rows of a stopped import count.
void MainForm::menu在线导入最新开奖数据_Click()
{
    FormSearchPic window(*m_list, this);
    window.exec();
    显示彩票期数();
    menu拆分八位数字_Click();
}

void MainForm::menu关于_Click() { }
