// The web import and the About window.
#include "main/ui/mainform.h"

// The web-import window is not built yet; the command does nothing until it exists.
void MainForm::menu在线导入最新开奖数据_Click() { }
void MainForm::menu关于_Click() { }
