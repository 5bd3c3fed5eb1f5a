#pragma once

#include "main/drawlistfile.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class DrawList;
class Logo;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeView;

// The start-up window: the draw list, the statistics frame, the menus and the status bar.
// It owns the DrawList for the whole run and hands it to each tool window it opens.
class MainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    DrawList &drawList() { return *m_list; }

    // Start-up: the splash first, then the caption, the size, the list file, the ball columns,
    // the selectors, the ball ranges and the draw site. Shut-down: the list file, then the ranges.
    void Form_Load();
    void Form_Unload();
    // The unload's saves, the list and the ball ranges, without ending the run: a save request
    // of the session manager runs them.
    void saveRun();
    // Any resize but a minimize is undone, and a restore brings the start-up size back.
    void Form_Resize();

    // The list and its file.
    void 打开列表(const QString &path);
    void 保存列表(const QString &path);
    void menu拆分八位数字_Click();
    // column counted from 1, as the header shows it
    void ListView1_ColumnClick(int column);
    // The selected row (0 = top), or -1.
    int selectedRow() const;
    void selectRow(int row);
    // Panel 3: "彩票期数：" and the row count.
    void 显示彩票期数();

    // The 列表 menu.
    void menu添加_Click();
    void menu删除_Click();
    void menu修改_Click();
    void menu复制一组号码_Click();
    void menu导入_Click();
    void menu在线导入最新开奖数据_Click();
    void menu清空_Click();
    void menu退出_Click();

    // 统计 menu and the statistics frame.
    void menu七位总和平均统计_Click();
    void menu七位奇偶数统计_Click();
    void menu统计最近未开奖红色球球号_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command12_Click();

    // 工具 menu.
    void menu设置_Click();
    void menu查看设置_Click();
    void menu最新福彩资料_Click();

    // 预测与过滤 menu.
    void menu一般性预测_Click();
    void menu过滤式预测_Click();
    void menu投注式预测_Click();
    void menu除3余数预测_Click();
    void menu号码组过滤_Click();

    // 帮助 menu.
    void menu关于_Click();
    void menu软件使用方法_Click();
    void menu升级软件_Click();
    void menu作者网站和其他软件_Click();
    void menuEmail给软件作者_Click();
    void menu定制软件_Click();

    // Controls other windows and tests read.
    QTreeView *ListView1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QComboBox *Combo3 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command12 = nullptr;
    QLabel *panels[4] = {};
    QMenu *menu列表 = nullptr;
    QMenu *menu统计 = nullptr;
    QMenu *menu工具 = nullptr;
    QMenu *menu预测与过滤 = nullptr;
    QMenu *menu帮助 = nullptr;

    // Whether the list file at start-up was there but unreadable; the exit save then
    // leaves it alone (see 保存列表).
    bool listFileUnreadable() const { return m_listFile && m_listFile->unreadable(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildContents();
    QAction *addItem(QMenu *menu, const QString &caption, void (MainForm::*handler)());
    void warnListUnreadable();

    DrawList *m_list = nullptr;
    std::unique_ptr<DrawListFile::Session> m_listFile;
    QPointer<Logo> m_splash;
    QSize m_keptSize; // invalid until the start-up keeps it
    bool m_unloaded = false;
};
