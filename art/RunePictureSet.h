#pragma once
// The 41 rune pictures, one per picture name, built into the program.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <map>
#include <string>
#include <string_view>

namespace skaldra::art {

// One rune picture as the boxes show it: the tile at its standard size, and the way to the same
// tile drawn eight times as wide and high, for boxes and paper with more pixels than the picture.
class RunePicture {
public:
    RunePicture() = default;
    RunePicture(QPixmap standard, QString largeTile, bool turned);

    bool isNull() const { return standard_.isNull(); }
    // 37 pixels wide, as every picture of the set.
    const QPixmap& standard() const { return standard_; }
    // The same for a picture and every copy of it.
    qint64 cacheKey() const { return standard_.cacheKey(); }

    // Decoded anew at each call: the large tiles stay compressed until a box needs one, and the box
    // keeps what it makes of it. Null for the empty picture.
    QImage large() const;

private:
    QPixmap standard_;
    QString largeTile_;  // the embedded upright PNG
    bool turned_ = false;
};

class RunePictureSet {
public:
    // Decodes the 25 embedded upright tiles and turns the 16 reversible ones; a few milliseconds.
    // The large tiles are not decoded here.
    RunePictureSet();

    // Only the names the rune catalogue gives are asked for; all 41 are present.
    const RunePicture& PictureFor(std::string_view pictureName) const;

private:
    std::map<std::string, RunePicture, std::less<>> pictures_;
};

}  // namespace skaldra::art
