/*
 * Draws a title bar inside the window's own area, for platforms where the window manager does not
 * supply one. ShowOwnTitleBar drops the frame, adds the bar as a child and makes room for it; from
 * then on the bar follows its window through an event filter. Call it once per window, before the
 * size is fixed and the window is shown.
 */
#include "platform/OwnTitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "platform/Twips.h"

namespace skaldra::platform {
namespace {

class TitleBar final : public QWidget {
public:
    explicit TitleBar(QWidget& window) : QWidget(&window) {
        setObjectName(QStringLiteral("TitleBar"));
        QFont bold = QGuiApplication::font();
        bold.setBold(true);
        setFont(bold);
        setGeometry(0, 0, window.width(), twips(330));
        window.installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The desktop's colours and type, not the window's own: every title bar looks alike.
        const QPalette colours = QGuiApplication::palette();
        QPainter painter(this);
        painter.fillRect(rect(), colours.color(QPalette::Window).darker(112));
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
        // At a height of 22 the margin is 3 and the icon 16 pixels.
        const int margin = height() / 6;
        const int iconSize = height() - 2 * margin;
        window()->windowIcon().paint(&painter, QRect(margin, margin, iconSize, iconSize));
        // Inset equally on both sides, though only the left has an icon, so the caption is centred
        // on the window.
        const QRect captionBox = rect().adjusted(iconSize + 2 * margin, 0, -(iconSize + 2 * margin), 0);
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(captionBox, Qt::AlignCenter,
                         fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, captionBox.width()));
    }

    void mousePressEvent(QMouseEvent* event) override {
        // The window system carries out the move, as a Wayland client cannot place its own
        // windows. The handle is null until the native window exists.
        if (event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize: setGeometry(0, 0, window()->width(), height()); break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange: update(); break;
        default: break;
        }
        // The bar only watches; the window must still handle these events itself.
        return false;
    }
};

}  // namespace

bool TitleBarsAreQts() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void ShowOwnTitleBar(QWidget& window) {
    window.setWindowFlag(Qt::FramelessWindowHint);
    // A copy taken before the bar is added, so that the bar is not moved down with the other
    // children.
    const QObjectList controls = window.children();
    auto* bar = new TitleBar(window);
    // A layout would undo manual moves, so its top margin grows instead.
    if (QLayout* layout = window.layout()) {
        QMargins margins = layout->contentsMargins();
        margins.setTop(margins.top() + bar->height());
        layout->setContentsMargins(margins);
        return;
    }
    for (QObject* child : controls)
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
            control->move(control->pos() + QPoint(0, bar->height()));
    window.resize(window.width(), window.height() + bar->height());
}

}  // namespace skaldra::platform
