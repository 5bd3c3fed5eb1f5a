#include "platform/gui/windowhelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
class EscapeKeeper : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Keys the controls leave alone reach the dialog through here, before its keyPressEvent.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
            event->accept();
            return true;
        }
        return false;
    }
};

// The window's frame, or before its first showing, when the window manager has not framed it yet,
// that of the window it belongs to.
QMargins frameMargins(const QWidget &window)
{
    QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (margins.isNull() && window.parentWidget() && window.parentWidget()->window()->windowHandle())
        margins = window.parentWidget()->window()->windowHandle()->frameMargins();
    return margins;
}

void fitOnScreen(QWidget &window)
{
    QScreen *screen = window.screen();
    if (!screen)
        return;
    const QMargins margins = frameMargins(window);
    const QRect frame = window.geometry().marginsAdded(margins);
    const QRect fitted = fitWithin(frame, window.minimumSize().grownBy(margins), screen->availableGeometry());
    if (fitted != frame)
        window.setGeometry(fitted.marginsRemoved(margins));
}

class ScreenFitter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes after a dialog has been placed over its owner and before the
        // window appears, so the window is seen only where it fits.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                fitOnScreen(*widget);
        }
        return false;
    }
};
} // namespace

void centreOnScreen(QWidget &window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

void keepOpenOnEscape(QDialog &window)
{
    window.installEventFilter(new EscapeKeeper(&window));
}

QRect fitWithin(const QRect &frame, const QSize &minimum, const QRect &available)
{
    const int width = std::max(minimum.width(), std::min(frame.width(), available.width()));
    const int height = std::max(minimum.height(), std::min(frame.height(), available.height()));
    const int x = std::max(available.left(), std::min(frame.left(), available.left() + available.width() - width));
    const int y = std::max(available.top(), std::min(frame.top(), available.top() + available.height() - height));
    return QRect(x, y, width, height);
}

void fitWindowsOnScreen(QApplication &app)
{
    app.installEventFilter(new ScreenFitter(&app));
}

void copyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}
