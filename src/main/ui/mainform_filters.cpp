// The group-list filter windows of the 预测与过滤 menu.
#include "forecast/ui/batfilter.h"
#include "forecast/ui/divide3remaind.h"
#include "main/ui/mainform.h"

void MainForm::menu号码组过滤_Click()
{
    BatFilter dialog(this);
    dialog.exec();
}

// Its menu item stays hidden; the window is ready for it.
void MainForm::menu除3余数预测_Click()
{
    divide3remaind dialog(*m_list, this);
    dialog.exec();
}
