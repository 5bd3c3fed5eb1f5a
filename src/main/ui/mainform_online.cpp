// The 帮助 menu's About window and the web import of the 列表 menu.
#include "main/ui/mainform.h"

#include "system/ui/about.h"

void MainForm::menu关于_Click()
{
    About window(this);
    window.exec();
}

void MainForm::menu在线导入最新开奖数据_Click() { }
