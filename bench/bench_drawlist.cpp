// Loads, splits and saves a list of 100,000 draws through the main window's routines.
#include "benchsupport.h"

#include "common/drawlist.h"
#include "main/ui/mainform.h"
#include "platform/gui/application.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

// Writes a list file into a temporary folder, then times opening and splitting it, and saving it
// again. Each load run gets a new form, built outside the timing, and the last one is kept for the
// save. A wrong row count or a saved file of another size makes the exit code 1.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.kvx");

    QRandomGenerator random(20261219);
    QByteArray file;
    for (int i = 0; i < 100000; ++i) {
        QByteArray numbers;
        for (int k = 0; k < 8; ++k)
            numbers += QByteArray::number(1 + random.bounded(33)).rightJustified(2, '0') + (k < 7 ? " " : "");
        // Each line takes 40 bytes: 7 for the issue, 23 for the eight numbers, 2 for the repeated
        // first number, 6 for separators and 2 for the line break.
        file += QByteArray::number(2000000 + i) + "*=*" + numbers + "*=*" + numbers.left(2) + "\r\n";
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return 1;
    out.close();

    std::unique_ptr<MainForm> form;
    benchMedian(
        "load_split_100k", 5, [&] { form = std::make_unique<MainForm>(); },
        [&] {
            form->打开列表(path);
            form->menu拆分八位数字_Click();
        });
    if (form->drawList().count() != 100000)
        return 1;
    const QString target = dir.filePath("saved.kvx");
    benchMedian("save_100k", 5, nullptr, [&] { form->保存列表(target); });
    return QFile(target).size() == file.size() ? 0 : 1;
}
