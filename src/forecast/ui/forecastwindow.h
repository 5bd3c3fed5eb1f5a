#pragma once

#include <QDialog>

#include <memory>

class ForecastGenerator;
struct BetBounds;
class DrawList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RichTextBox;

// The design the three prediction windows share: the count, the two check boxes, the result
// box with its four tools and the run of 下期预测. A variant adds the line of red numbers
// (filter and bet) and the bet count list (bet); the controls a variant lacks stay null.
class ForecastWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Variant { Normal, Filter, Bet };

    Variant variant() const { return m_variant; }
    // The settings section, named after the window.
    QString sectionName() const;
    // True from the busy label's showing to its hiding.
    bool isRunning() const { return m_running; }

    // Opening and closing; the constructor of each variant runs Form_Load, closing runs
    // Form_Unload once.
    void Form_Load();
    void Form_Unload();

    void Command1_Click(); // 下期预测
    void Command2_Click(); // 清空预测结果
    void Command3_Click(); // 复制全部
    void Command4_Click(); // 导出到WORD
    void Command5_Click(); // 滤掉重复

    // Set by a run before it calls the generator; read only by the run.
    qint32 预测组数 = 0;

    QLabel *Label1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QLabel *Label3 = nullptr;
    RichTextBox *RichTextBox1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    // Filter and bet windows.
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Text3 = nullptr;
    // Bet window.
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command6 = nullptr;

    // The most characters the line of red numbers holds.
    static constexpr int text3MaxLength = 70;
    // The document the export writes into the program folder.
    static QString exportFileName() { return QStringLiteral("PrintTemp.doc"); }

    ~ForecastWindow() override;

    // The window's generator, of its variant.
    ForecastGenerator &generator() { return *m_generator; }

protected:
    ForecastWindow(Variant variant, DrawList &list, QWidget *parent);

    DrawList &drawList() const { return m_list; }

    // The variant's check before a run: shows its own message and answers false to stop.
    virtual bool 检查预测条件() { return true; }
    // One accepted group, or "" when the generator gave up.
    virtual QString 预测号码();
    // The bounds the generator's bet rule reads (bet window).
    virtual BetBounds 投注个数界限() const;
    // The variant's settings beyond the count, read on opening and written on closing.
    virtual void 读取设置() { }
    virtual void 写入设置() { }

    void done(int result) override;

private:
    class GeneratorInputs;

    void buildDesign();
    // Lets pending events run once; false when the window was closed meanwhile.
    bool yieldToInterface();
    // Moves the result box's caret to the end of its text and inserts the text there.
    void appendAtCaret(const QString &text);

    Variant m_variant;
    DrawList &m_list;
    bool m_running = false;
    bool m_closed = false;
    std::unique_ptr<GeneratorInputs> m_inputs;
    std::unique_ptr<ForecastGenerator> m_generator;
};
