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

// Every image of the embedded file, in the order the picture file held them; empty when the
// resource is missing or malformed.
QList<QImage> RawImages(const QString& resourcePath);

// The file for the images, which must all be of 32-bit formats; the build writes it.
QByteArray RawPixelsFile(const QList<QImage>& images);

}  // namespace skaldra::art
