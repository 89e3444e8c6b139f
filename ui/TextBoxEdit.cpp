#include "ui/TextBoxEdit.h"

#include <QCache>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionFrame>

#include "ui/WholePixels.h"
#include "ui/WindowBeneath.h"

namespace skaldra::ui {

size_t qHash(const TextBoxEdit::Look& look, size_t seed) {
    return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.state, look.palette, look.alignment,
                      look.beneath.value_or(0));
}

namespace {

// About two hundred boxes of the main window at the reference scale of 120 dpi: every name and
// keyword of the rune table in each kind of box, and few enough to keep.
constexpr qsizetype kMostBytes = 2 * 1024 * 1024;

// A look seen once is remembered by a null picture, counted as the picture it would become, so that
// texts shown only once (a report's date and time) cannot pile up.
QCache<TextBoxEdit::Look, QImage>& Pictures() {
    static QCache<TextBoxEdit::Look, QImage> pictures(kMostBytes);
    return pictures;
}

}  // namespace

TextBoxEdit::TextBoxEdit(QWidget* parent) : QLineEdit(parent) { CoverWhereFlat(*this); }

qsizetype TextBoxEdit::looksKept() { return Pictures().count(); }

qsizetype TextBoxEdit::mostBytesKept() { return Pictures().maxCost(); }

std::optional<TextBoxEdit::Look> TextBoxEdit::restingLook() const {
    // A read-only box shows no cursor and takes no drop; with the focus, a selection or the text
    // scrolled along, it draws itself.
    if (!isReadOnly() || hasFocus() || hasSelectedText() || cursorPosition() != 0 || echoMode() != Normal ||
        !inputMask().isEmpty() || layoutDirection() != Qt::LeftToRight)
        return std::nullopt;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return Look{text(),
                placeholderText(),
                size(),
                static_cast<int>(option.state),
                palette().cacheKey(),
                font(),
                static_cast<int>(alignment()),
                logicalDpiY(),
                textMargins(),
                hasFrame(),
                reinterpret_cast<quintptr>(style()),
                FlatColourBeneath(*this)};
}

bool TextBoxEdit::event(QEvent* event) {
    const bool handled = QLineEdit::event(event);
    if (MayChangeWhatLiesBeneath(*event))
        CoverWhereFlat(*this);
    return handled;
}

void TextBoxEdit::paintEvent(QPaintEvent* event) {
    if (drawingPicture_) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const std::optional<Look> look = PaintsOnWholePixels(painter) ? restingLook() : std::nullopt;
    const QImage* picture = look ? Pictures().object(*look) : nullptr;
    if (picture && !picture->isNull()) {
        if (testAttribute(Qt::WA_OpaquePaintEvent) && picture->hasAlphaChannel())
            PaintWindowBeneath(painter, *this);
        painter.drawImage(0, 0, *picture);
        return;
    }
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        PaintWindowBeneath(painter, *this);
    painter.end();
    QLineEdit::paintEvent(event);
    if (!look)
        return;
    if (!picture) {
        Pictures().insert(*look, new QImage, qsizetype(look->size.width()) * look->size.height() * 4);
        return;
    }
    // A widget cannot be rendered while it paints: the picture is drawn once this paint is over.
    QMetaObject::invokeMethod(
        this, [this, wanted = *look] { makePicture(wanted); }, Qt::QueuedConnection);
}

void TextBoxEdit::makePicture(const Look& look) {
    // The box may have moved on since it asked.
    if (restingLook() != look)
        return;
    const QImage* known = Pictures().object(look);
    if (known && !known->isNull())
        return;
    // Over what lies beneath the rounded corners.
    auto* picture = new QImage(PictureOver(size(), look.beneath));
    drawingPicture_ = true;
    render(picture, QPoint(), QRegion(), {});
    drawingPicture_ = false;
    Pictures().insert(look, picture, picture->sizeInBytes());
}

}  // namespace skaldra::ui
