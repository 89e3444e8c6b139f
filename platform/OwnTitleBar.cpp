#include "platform/OwnTitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/Twips.h"
#include "platform/Wayland.h"

namespace skaldra::platform {
namespace {

// A line of the frame's width, grown with the screen as the bar is.
int FrameLine() { return std::max(1, twips(15)); }

// An inactive bar's caption: the window text halfway to the bar's colour, quieter but readable.
QColor Faded(const QPalette& colours) {
    const QColor text = colours.color(QPalette::Inactive, QPalette::WindowText);
    const QColor bar = colours.color(QPalette::Inactive, QPalette::Window).darker(112);
    return QColor((text.red() + bar.red()) / 2, (text.green() + bar.green()) / 2, (text.blue() + bar.blue()) / 2);
}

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
    // The desktop's colours and type, not the window's own: every title bar looks alike. The active
    // window's bar takes the selection's colours, as most desktops mark the window that has the keys.
    void paintEvent(QPaintEvent*) override {
        const QPalette colours = QGuiApplication::palette();
        const bool active = window()->isActiveWindow();
        QPainter painter(this);
        painter.fillRect(rect(), active ? colours.color(QPalette::Active, QPalette::Highlight)
                                        : colours.color(QPalette::Inactive, QPalette::Window).darker(112));
        painter.fillRect(QRect(0, height() - FrameLine(), width(), FrameLine()), colours.color(QPalette::Mid));
        const int margin = height() / 6;
        const int iconSize = height() - 2 * margin;
        // The icon at the bar's scale: a window icon carries small pictures, which QIcon would not enlarge.
        QPixmap icon = window()->windowIcon().pixmap(QSize(iconSize, iconSize));
        if (!icon.isNull() && icon.width() < iconSize)
            icon = icon.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(QRect(margin, margin, iconSize, iconSize), icon);
        const QRect captionBox = rect().adjusted(iconSize + 2 * margin, 0, -(iconSize + 2 * margin), 0);
        painter.setPen(active ? colours.color(QPalette::Active, QPalette::HighlightedText) : Faded(colours));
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
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange: update(); break;
        default: break;
        }
        return false;
    }
};

// The line around the whole window that a frame would draw, above every control and passing the
// mouse through.
class Border final : public QWidget {
public:
    explicit Border(QWidget& window) : QWidget(&window) {
        setObjectName(QStringLiteral("TitleBarBorder"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window.rect());
        window.installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QPalette colours = QGuiApplication::palette();
        const QColor line = window()->isActiveWindow()
                                ? colours.color(QPalette::Active, QPalette::Highlight).darker(150)
                                : colours.color(QPalette::Inactive, QPalette::Dark);
        QPainter painter(this);
        const int width = FrameLine();
        painter.fillRect(QRect(0, 0, this->width(), width), line);
        painter.fillRect(QRect(0, height() - width, this->width(), width), line);
        painter.fillRect(QRect(0, 0, width, height()), line);
        painter.fillRect(QRect(this->width() - width, 0, width, height()), line);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize: setGeometry(window()->rect()); break;
        case QEvent::ActivationChange: update(); break;
        // A control added later, as Qt adds a message box's buttons when it shows, stays beneath.
        case QEvent::ChildAdded: raise(); break;
        default: break;
        }
        return false;
    }
};

}  // namespace

// Qt asks a compositor that offers its own title bars (sway, KWin) to draw them; elsewhere (Weston,
// GNOME) it draws its own.
bool TitleBarsAreQts() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && !wayland::CompositorDrawsTitleBars();
}

void ShowOwnTitleBar(QWidget& window) {
    window.setWindowFlag(Qt::FramelessWindowHint);
    const QObjectList controls = window.children();
    auto* bar = new TitleBar(window);
    new Border(window);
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
