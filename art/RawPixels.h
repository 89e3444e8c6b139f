#pragma once
// Pictures carried as their pixels, so that showing them needs no image decoder: the build turns
// each committed picture file into this form (art/tool/RawPixels.cpp), and the program reads it
// straight from its resources.
//
// Layout, little-endian: "SKPX", the count of images, then for each image its width, height and
// QImage::Format as 32-bit numbers, followed by its rows of 4-byte pixels without padding.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace skaldra::art {

inline constexpr char kRawPixelsMagic[4] = {'S', 'K', 'P', 'X'};

// Every image of the embedded file, in the order the picture file held them; empty when the
// resource is missing or malformed.
QList<QImage> RawImages(const QString& resourcePath);

}  // namespace skaldra::art
