#pragma once

#include <QWidget>

namespace skaldra::ui {

// A rectangle drawn as a plain outline one device pixel wide in the window-text colour; its inside
// is transparent and it takes no clicks.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace skaldra::ui
