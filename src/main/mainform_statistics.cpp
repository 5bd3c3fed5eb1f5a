// The statistics frame, the 统计 menu and the range windows of the 工具 menu.
#include "main/mainform.h"

void MainForm::Command3_Click() {}
void MainForm::Command5_Click() {}
void MainForm::Command6_Click() {}
void MainForm::Command7_Click() { menu七位总和平均统计_Click(); }
void MainForm::Command12_Click() { menu七位奇偶数统计_Click(); }
void MainForm::menu七位总和平均统计_Click() {}
void MainForm::menu七位奇偶数统计_Click() {}
void MainForm::menu统计最近未开奖红色球球号_Click() {}
void MainForm::menu设置_Click() {}
void MainForm::menu查看设置_Click() {}
