// Pasting a long draw history into the batch-import window: from the paste into the box, through
// the click on 导入, until the main window shows the split list, with the list view visible.
#include "benchsupport.h"

#include "common/drawline.h"
#include "common/drawlist.h"
#include "main/ui/forminput.h"
#include "main/ui/mainform.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

namespace {
QString drawText(QRandomGenerator &random, int blues)
{
    QStringList fields;
    for (int i = 0; i < 6; ++i)
        fields << QString::number(random.bounded(1, 34));
    for (int i = 0; i < blues; ++i)
        fields << QString::number(random.bounded(1, 17));
    return fields.join(QLatin1Char(' '));
}

// 100,000 lines as a user would paste them: mostly new draws, with a few already listed, some
// pasted twice and some malformed.
QString pastedText(QRandomGenerator &random, int lines)
{
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        const int kind = random.bounded(100);
        if (kind == 0)
            out << QStringLiteral("2003%1 %2")
                       .arg(random.bounded(1000), 3, 10, QLatin1Char('0'))
                       .arg(drawText(random, 2));
        else if (kind == 1)
            out << QStringLiteral("%1 %2").arg(3000000 + random.bounded(lines)).arg(drawText(random, 1));
        else if (kind == 2)
            out << QStringLiteral("%1 08 09 x 25 27 32 06").arg(3000000 + i);
        else
            out << QStringLiteral("%1 %2").arg(3000000 + i).arg(drawText(random, 1 + random.bounded(2)));
    }
    return out.join(QLatin1Char('\n'));
}

void fillHistory(DrawList &list, QRandomGenerator &random)
{
    list.clear();
    QStringList lines;
    for (int i = 0; i < 3500; ++i)
        lines << QStringLiteral("2003%1 %2").arg(i, 3, 10, QLatin1Char('0')).arg(drawText(random, 2));
    addDrawLines(list, lines);
    list.splitBallColumns();
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainForm main;
    main.show();
    QRandomGenerator random(20070224);
    // Copied from a Windows program: CR LF between the lines.
    const QString text = pastedText(random, 100000).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QApplication::clipboard()->setText(text);

    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        fillHistory(main.drawList(), random);
        main.selectRow(10);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        QTimer::singleShot(0, [&] {
            auto *window = qobject_cast<FormInput *>(QApplication::activeModalWidget());
            if (!window)
                return;
            timer.start();
            window->Text1->paste();
            window->Command1->click();
        });
        main.menu导入_Click();
        QCoreApplication::processEvents(); // the view's deferred layout
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (main.drawList().count() < 90000) {
            std::fprintf(stderr, "import did not run (%d rows)\n", main.drawList().count());
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("paste_100k: %.4f s\n", times[times.size() / 2]);
    return 0;
}
