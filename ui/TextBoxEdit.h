#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QMargins>
#include <QSize>
#include <QString>
#include <optional>

namespace skaldra::ui {

// The line edit behind every text box. It draws as QLineEdit does, with one difference in how,
// never in what: a locked box at rest (without the focus, nothing selected, read from its start)
// copies a look it shows again from a picture of itself. A cast puts new texts into six boxes,
// and drawing their type anew was most of what its repaint cost.
//
// A look seen once is drawn directly, so that the windows keep no pictures for what they show
// only as they open. Seen a second time, it is drawn again into a picture between paints and
// copied from then on. The boxes share their pictures, so that the three name boxes, of one
// size, show a rune's name from the same picture.
//
// Over a window of one flat colour, a picture holds that colour at its rounded corners, so it is
// copied without blending and the window paints nothing beneath the box.
class TextBoxEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBoxEdit(QWidget* parent = nullptr);

    // How many looks the boxes remember, pictures and looks seen once, and the bytes they may take,
    // each look seen once counted as the picture it would become.
    static qsizetype looksKept();
    static qsizetype mostBytesKept();

    // What decides the pixels of a box at rest.
    struct Look {
        QString text;
        QString placeholder;
        QSize size;
        int state = 0;
        qint64 palette = 0;
        QFont font;
        int alignment = 0;
        int dpi = 0;
        QMargins margins;
        bool frame = false;
        quintptr style = 0;
        // The window's colour beneath the box, when it is one flat colour.
        std::optional<QRgb> beneath;
        bool operator==(const Look&) const = default;
    };

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Null while the box shows anything a picture would miss: the focus, a selection, a cursor.
    std::optional<Look> restingLook() const;
    void makePicture(const Look& look);

    bool drawingPicture_ = false;
};

}  // namespace skaldra::ui
