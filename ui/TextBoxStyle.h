#pragma once

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

namespace skaldra::ui {

// The application's style for the single-line text boxes, with one difference in how, never in
// what, it draws: the box's panel (its background and rounded outline, antialiased) is drawn once
// for each size and look into a picture, and copied onto the screen from there. A cast changes
// the text of six boxes, and drawing their outlines anew each time was the larger part of it.
// Onto paper, or through a scaled or turned painter, the panel is drawn as the style draws it.
class TextBoxStyle final : public QProxyStyle {
public:
    // One for the application, made the first time a box asks and ended with the application.
    static TextBoxStyle& Instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    explicit TextBoxStyle(QStyle* base) : QProxyStyle(base) {}

    struct PanelKey {
        QSize size;
        int state;
        int direction;
        qint64 palette;
        int lineWidth;
        int midLineWidth;
        int features;
        int frameShape;
        bool operator==(const PanelKey&) const = default;
    };
    friend size_t qHash(const PanelKey& key, size_t seed) {
        return qHashMulti(seed, key.size.width(), key.size.height(), key.state, key.direction, key.palette,
                          key.lineWidth, key.midLineWidth, key.features, key.frameShape);
    }

    mutable QHash<PanelKey, QPixmap> panels_;
};

}  // namespace skaldra::ui
