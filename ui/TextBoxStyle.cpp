#include "ui/TextBoxStyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include "ui/WholePixels.h"

namespace skaldra::ui {
namespace {

// Looks seldom change (focus, an active window, a palette); a box that kept changing its size
// would otherwise fill the memory with panels it will not show again.
constexpr qsizetype kMostPanels = 32;

}  // namespace

TextBoxStyle& TextBoxStyle::Instance() {
    static QPointer<TextBoxStyle> style;
    if (!style) {
        // Over a style of the application's own kind: a proxy left to itself would take the
        // desktop's, whatever the application was told to use.
        style = new TextBoxStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(QCoreApplication::instance());
    }
    return *style;
}

void TextBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty() || !PaintsOnWholePixels(*painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const PanelKey key{option->rect.size(),
                       static_cast<int>(option->state),
                       option->direction,
                       option->palette.cacheKey(),
                       frame->lineWidth,
                       frame->midLineWidth,
                       static_cast<int>(frame->features),
                       frame->frameShape};
    auto found = panels_.constFind(key);
    if (found == panels_.constEnd()) {
        // Onto clear pixels, so that what the outline leaves of the background shows through.
        QPixmap panel(option->rect.size());
        panel.fill(Qt::transparent);
        QPainter onPanel(&panel);
        QStyleOptionFrame atOrigin(*frame);
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPanel, widget);
        onPanel.end();
        if (panels_.size() >= kMostPanels)
            panels_.clear();
        found = panels_.insert(key, panel);
    }
    painter->drawPixmap(option->rect.topLeft(), *found);
}

}  // namespace skaldra::ui
