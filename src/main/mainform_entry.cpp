// The 列表 menu's windows: adding, changing and batch-importing draws.
#include "main/mainform.h"

void MainForm::menu添加_Click() {}
void MainForm::menu修改_Click() {}
void MainForm::menu导入_Click() {}
