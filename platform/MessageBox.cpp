#include "platform/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <algorithm>

#include "bridge/Latin1.h"
#include "core/Identity.h"
#include "platform/OwnTitleBar.h"

namespace skaldra::platform {
namespace {

// Qt lays a message box out in pixels of a 96-dpi screen: its icon 32 pixels, its prompt wrapped at
// 500. With Qt's own scaling off (Twips.h) the type grows with the screen and those do not, so a box
// at 192 dpi wrapped its prompts twice as often as at 96 beside a small icon. They grow here by the
// screen's dpi over 96, as Qt's scaling would grow them; at 96 dpi the box is Qt's own.
constexpr int kQtIconSize = 32;
constexpr int kQtWrapWidth = 500;

qreal ScreenScale(const QScreen* screen) { return screen ? std::max<qreal>(1, screen->logicalDotsPerInch() / 96) : 1; }

QMessageBox::Icon IconFor(MessageStyle style) {
    switch (style) {
    case MessageStyle::Critical: return QMessageBox::Critical;
    case MessageStyle::Information: return QMessageBox::Information;
    case MessageStyle::Plain: break;
    }
    return QMessageBox::NoIcon;
}

// The style's own message box icons, at the size for the screen: the style asks for a size it has no
// picture of (Fusion's largest is 32 pixels, which Qt then shows at any scale), so the largest
// picture is enlarged to it.
class ScaledIcons final : public QProxyStyle {
public:
    explicit ScaledIcons(int size) : size_(size) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_MessageBoxIconSize ? size_ : QProxyStyle::pixelMetric(metric, option, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        QIcon icon = QProxyStyle::standardIcon(which, option, widget);
        const bool boxIcon = which == SP_MessageBoxCritical || which == SP_MessageBoxInformation ||
                             which == SP_MessageBoxWarning || which == SP_MessageBoxQuestion;
        const QPixmap largest = icon.pixmap(QSize(size_, size_));
        if (boxIcon && !largest.isNull() && largest.width() < size_)
            icon.addPixmap(largest.scaled(size_, size_, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return icon;
    }

private:
    int size_;
};

// What the window manager's frame adds to a window, as it frames the program's other windows.
QMargins FrameAllowance() {
    QWidget* framed = QApplication::activeWindow();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!framed && window->isVisible())
            framed = window;
    if (!framed)
        return {};
    const QRect outer = framed->frameGeometry();
    const QRect inner = framed->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Qt's box, sized anew each time Qt sizes it: at its show, and whenever its layout or type changes.
class PromptBox final : public QMessageBox {
public:
    PromptBox(QStyle& style, Icon icon, const QString& title, const QString& prompt)
        : QMessageBox(NoIcon, title, prompt, Ok) {
        setStyle(&style);
        setIcon(icon);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        Fit();
        Centre();
    }

    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible())
            Fit();
        return handled;
    }

    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && isVisible())
            Fit();
    }

private:
    int HeightAt(int width) const {
        const QLayout* grid = layout();
        return grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalMinimumSize().height();
    }

    // A box is at least as wide as its title needs, or the window manager shortens the title
    // ("Run... ast"). The title bar's type is the window manager's own; it is taken to be the
    // program's bold, with room for the window's icon and three buttons, a line of that type square
    // each, and as much again for the gaps between them. Qt allows far less.
    int TitleWidth() const {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        return title.horizontalAdvance(windowTitle()) + 6 * title.height();
    }

    // Qt has sized the box for a 96-dpi screen: one line when the prompt fits in 500 pixels, else
    // wrapped there. It is sized again for this screen: one line when the prompt fits in as much more
    // as the screen is larger, else wrapped there; as wide as its title needs; and on a small screen,
    // wider as little as makes it fit the screen with its frame, or, where even the widest box is too
    // tall, with its prompt in a scrolled area.
    void Fit() {
        if (fitting_ || !layout())
            return;
        fitting_ = true;
        const QRect available = screen()->availableGeometry();
        const QMargins frame = FrameAllowance();
        const int widest = available.width() - frame.left() - frame.right();
        const int tallest = available.height() - frame.top() - frame.bottom();
        int width = this->width();
        if (layout()->hasHeightForWidth() && !scroll_) {
            const int wrapAt = std::max(width, std::min(qRound(kQtWrapWidth * ScreenScale(screen())), widest));
            const int oneLine = HeightAt(QWIDGETSIZE_MAX / 2);
            if (HeightAt(wrapAt) == oneLine) {
                int low = width;
                int high = wrapAt;
                while (low < high) {
                    const int middle = (low + high) / 2;
                    if (HeightAt(middle) == oneLine)
                        high = middle;
                    else
                        low = middle + 1;
                }
                width = low;
            } else {
                width = wrapAt;
            }
        }
        width = std::min(std::max(width, TitleWidth()), std::max(widest, width));
        while (HeightAt(width) > tallest && width < widest)
            width = std::min(width + 8, widest);
        if (HeightAt(width) > tallest && !scroll_)
            ScrollPrompt(width, tallest);
        setFixedSize(width, HeightAt(width));
        // Qt's own sizing asks for the layout again; the size is settled.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        fitting_ = false;
    }

    // The prompt moves into a scrolled area of its own, in the cell where Qt shows it: the top row's
    // last column, beside the icon. Qt's own prompt is left empty beneath it.
    void ScrollPrompt(int width, int tallest) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        auto* prompt = new QLabel(text());
        prompt->setObjectName(QStringLiteral("Prompt"));
        prompt->setWordWrap(true);
        prompt->setTextInteractionFlags(textInteractionFlags());
        scroll_ = new QScrollArea;
        scroll_->setObjectName(QStringLiteral("PromptScroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll_->setWidgetResizable(true);
        scroll_->setWidget(prompt);
        scroll_->setFixedHeight(0);
        setText(QString());
        grid->addWidget(scroll_, 0, grid->columnCount() - 1);
        scroll_->show();
        grid->activate();
        const int besidePrompt = HeightAt(width);
        scroll_->setFixedHeight(std::max(tallest - besidePrompt, prompt->fontMetrics().lineSpacing()));
    }

    // Centred on the screen with its frame, as Qt places a box that has no parent window; a window's
    // position is its frame's.
    void Centre() {
        const QRect available = screen()->availableGeometry();
        const QSize outer = size().grownBy(FrameAllowance());
        move(available.left() + std::max(0, (available.width() - outer.width()) / 2),
             available.top() + std::max(0, (available.height() - outer.height()) / 2));
    }

    QScrollArea* scroll_ = nullptr;
    bool fitting_ = false;
};

}  // namespace

void ShowMessageBox(const QString& prompt, MessageStyle style, const QString& title) {
    const QScreen* screen = QApplication::activeWindow() && QApplication::activeWindow()->screen()
                                ? QApplication::activeWindow()->screen()
                                : QGuiApplication::primaryScreen();
    // Outlives the box, which does not own it.
    ScaledIcons icons(qRound(kQtIconSize * ScreenScale(screen)));
    PromptBox box(icons, IconFor(style), title.isEmpty() ? Latin1(core::kProgramName) : title, prompt);
    if (TitleBarsAreQts())
        ShowOwnTitleBar(box);
    box.exec();
}

}  // namespace skaldra::platform
