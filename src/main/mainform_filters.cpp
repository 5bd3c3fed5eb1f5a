// The group-list filter windows of the 预测与过滤 menu.
#include "main/mainform.h"

void MainForm::menu号码组过滤_Click() {}
void MainForm::menu除3余数预测_Click() {}
