#include "art/AboutPicture.h"

#include <QFont>
#include <QPainter>
#include <QRadialGradient>

namespace skaldra::art {

// A plain stand-in with the picture's frame, field and caption until the finished artwork arrives.
QPixmap AboutPicture() {
    QPixmap picture(212, 215);
    picture.fill(QColor(0x33, 0x02, 0x31));
    QPainter painter(&picture);
    // Frame 5 px at the top and left, 3 px right, 6 px bottom; then a 6 px band round the field.
    painter.fillRect(QRect(5, 5, 212 - 5 - 3, 215 - 5 - 6), QColor(0x4c, 0x54, 0xd6));
    const QRect field(11, 11, 212 - 11 - 9, 215 - 11 - 12);
    painter.fillRect(field, QColor(0xe1, 0xf8, 0xfa));

    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient blot(QPointF(90.5, 115), 60);
    blot.setColorAt(0.0, QColor(0x71, 0x7a, 0xa5));
    blot.setColorAt(0.65, QColor(0x97, 0x87, 0xb5));
    blot.setColorAt(0.8, QColor(0xa8, 0xc2, 0xc3));
    blot.setColorAt(1.0, QColor(0xe1, 0xf8, 0xfa));
    painter.setPen(Qt::NoPen);
    painter.setBrush(blot);
    painter.drawEllipse(QPointF(90.5, 115), 60, 60);

    QFont caption(QStringLiteral("Times New Roman"));
    caption.setPixelSize(20);
    painter.setFont(caption);
    painter.setPen(QColor(0x0d, 0x16, 0x19));
    const QStringList lines{QStringLiteral("The"), QStringLiteral("Vellumgard"), QStringLiteral("Works") + QChar(0x00ae)};
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(94, 17 + 28 * i, 100, 28), Qt::AlignHCenter | Qt::AlignBottom, lines[i]);
    return picture;
}

}  // namespace skaldra::art
