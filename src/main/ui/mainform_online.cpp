// The 帮助 menu's About window and the web import of the 列表 menu.
#include "main/ui/mainform.h"

#include "online/ui/formsearchpic.h"
#include "system/ui/about.h"

void MainForm::menu关于_Click()
{
    About window(this);
    window.exec();
}

// The count and the split run however the window was closed, so rows of a stopped import count.
void MainForm::menu在线导入最新开奖数据_Click()
{
    FormSearchPic window(*m_list, this);
    window.exec();
    显示彩票期数();
    menu拆分八位数字_Click();
}
