// The prediction windows of the 预测与过滤 menu.
#include "main/mainform.h"

void MainForm::menu一般性预测_Click() {}
void MainForm::menu过滤式预测_Click() {}
void MainForm::menu投注式预测_Click() {}
