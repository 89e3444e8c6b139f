#pragma once
// The 41 rune pictures, one per picture name, built into the program.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <map>
#include <memory>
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

    // Decoded anew at each call: the large tiles stay compressed until a box needs one. Null for
    // the empty picture.
    QImage large() const;

    // The large tile reduced smoothly to a size, made the first time a box of that size asks and
    // kept for the picture and every copy of it, so that a reading shown again costs nothing.
    // Null for the empty picture. From the GUI thread only.
    QPixmap largeReducedTo(QSize size) const;

private:
    QPixmap standard_;
    QString largeTile_;  // the embedded upright PNG
    bool turned_ = false;
    std::shared_ptr<std::map<std::pair<int, int>, QPixmap>> reductions_;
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
