#pragma once
// The About window's picture: a framed pale field with a violet blot and the maker's name.

#include <QImage>
#include <QString>

namespace skaldra::artgen {

inline constexpr int kAboutPictureWidth = 212;
inline constexpr int kAboutPictureHeight = 215;

// The caption is set in Liberation Serif, read from this font file.
QString CaptionFontFile();

// A null image when the caption's font cannot be read.
QImage DrawAboutPicture(const QString& fontFile);

// The quality the picture is stored at.
inline constexpr int kAboutPictureQuality = 95;

// Writes <folder>/AboutPicture.jpg, a baseline JPEG. Returns false when it cannot.
bool WriteAboutPicture(const QString& folder);

}  // namespace skaldra::artgen
