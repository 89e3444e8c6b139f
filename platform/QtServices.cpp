#include "platform/QtServices.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "bridge/Latin1.h"
#include "core/Identity.h"
#include "platform/OwnTitleBar.h"

namespace skaldra::platform {
namespace {

QMessageBox::Icon iconFor(MessageStyle style) {
    switch (style) {
    case MessageStyle::Critical: return QMessageBox::Critical;
    case MessageStyle::Information: return QMessageBox::Information;
    case MessageStyle::Plain: break;
    }
    return QMessageBox::NoIcon;
}

// What the window manager's frame adds to a window, as it frames the program's other windows.
QSize FrameAllowance() {
    QWidget* framed = QApplication::activeWindow();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!framed && window->isVisible())
            framed = window;
    return framed ? framed->frameGeometry().size() - framed->geometry().size() : QSize(0, 0);
}

// Qt wraps a long prompt at half the screen's width, which on a small screen makes the box taller
// than the screen, its OK button out of reach. Such a box is made wider, as little as makes it fit
// the screen's available area with its frame; where even the widest box is too tall, the prompt
// scrolls. A box that fits as Qt makes it stays as it is.
void FitToScreen(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active && active->screen() ? active->screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen || grid->indexOf(label) < 0)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = FrameAllowance();
    const int tallest = available.height() - frame.height();

    // The box's size with the prompt wrapped at the given width, or at Qt's own choice with none.
    label->setWordWrap(true);
    auto boxFor = [&](int textWidth) {
        label->setMinimumWidth(textWidth);
        grid->invalidate();
        grid->activate();
        int width = grid->totalMinimumSize().width();
        if (textWidth == 0)
            width = std::max(width, std::min(available.width() / 2, 500));
        return QSize(width, grid->totalHeightForWidth(width));
    };
    const QSize asQtMakesIt = boxFor(0);
    if (asQtMakesIt.height() <= tallest) {
        label->setMinimumWidth(0);
        return;
    }
    const int besideText = boxFor(1).width() - 1;
    const int widestText = available.width() - frame.width() - besideText;
    for (int textWidth = asQtMakesIt.width() - besideText; textWidth < widestText; textWidth += 8)
        if (boxFor(textWidth).height() <= tallest)
            return;
    if (boxFor(widestText).height() <= tallest)
        return;

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("PromptScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidgetResizable(true);
    const int barWidth = scroll->verticalScrollBar()->sizeHint().width();
    const int besideLabel = boxFor(widestText).height() - label->heightForWidth(widestText);
    delete grid->replaceWidget(label, scroll);
    label->setMinimumWidth(0);
    scroll->setWidget(label);
    scroll->setMinimumWidth(widestText);
    label->setFixedWidth(widestText - barWidth);
    scroll->setFixedHeight(std::max(tallest - besideLabel, label->fontMetrics().lineSpacing()));
}

// A box is at least as wide as its title needs, or the window manager shortens the title
// ("Run... ast"). The title bar's type is the window manager's own; it is taken to be the
// program's bold, with room for the window's icon and three buttons, a line of that type square
// each, and as much again for the gaps between them. Qt allows far less.
void FitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int at = grid && buttons ? grid->indexOf(buttons) : -1;
    if (at < 0)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const QMargins margins = grid->contentsMargins();
    const int needed =
        title.horizontalAdvance(box.windowTitle()) + 6 * title.height() - margins.left() - margins.right();
    // A width without a height, across the whole box in the buttons' row, so that it adds no row:
    // the box is at least that wide, and lays its prompt out as it would, wrapped or not.
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), row, 0, 1, grid->columnCount());
}

}  // namespace

void QtServices::messageBox(const QString& prompt, MessageStyle style, const QString& title) {
    QMessageBox box(iconFor(style), title.isEmpty() ? Latin1(core::kProgramName) : title, prompt, QMessageBox::Ok);
    if (TitleBarsAreQts())
        ShowOwnTitleBar(box);
    FitToScreen(box);
    FitTitle(box);
    box.exec();
}

core::RandomSource& QtServices::random() { return random_; }

QString QtServices::dateTimeText() { return QLocale::system().toString(clock_(), QLocale::ShortFormat); }

void QtServices::endProgram() {
    // Hidden together rather than closed one by one, so no window's close handling runs.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

bool QtServices::printWindowImage(QWidget& window) { return printer_.print(window); }

void QtServices::printerDialog(QWidget& owner) { printer_.setUp(owner); }

}  // namespace skaldra::platform
