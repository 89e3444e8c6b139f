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
    // The embedded upright tiles of both sizes; turned, the picture is the reversed rune.
    RunePicture(QString standardTile, QString largeTile, bool turned);

    bool isNull() const { return !tiles_; }
    // 37 pixels wide, as every picture of the set. Decoded the first time the picture or a copy of
    // it is asked, so that start-up decodes no tile. From the GUI thread only.
    const QPixmap& standard() const;
    // The standard picture's size, read from its tile without decoding it.
    QSize standardSize() const;
    // The same for a picture and every copy of it; 0 for the empty picture.
    qint64 cacheKey() const { return static_cast<qint64>(reinterpret_cast<quintptr>(tiles_.get())); }

    // Decoded anew at each call: the large tiles stay compressed until a box needs one. Null for
    // the empty picture.
    QImage large() const;

    // The large tile reduced smoothly to exactly that size, decoded anew at each call: the JPEG
    // decoder reduces it by eighths as it decodes, and Qt smooths the rest, well within a frame.
    // Null for the empty picture.
    QImage largeReducedTo(QSize size) const;

private:
    // Shared by the picture and its copies, with the standard picture once decoded.
    struct Tiles {
        QString standardTile;
        QString largeTile;
        bool turned = false;
        QPixmap standard;
        QSize standardSize;
    };
    std::shared_ptr<Tiles> tiles_;
};

class RunePictureSet {
public:
    // Names the 41 pictures; no tile is decoded until a picture is shown.
    RunePictureSet();

    // Only the names the rune catalogue gives are asked for; all 41 are present.
    const RunePicture& PictureFor(std::string_view pictureName) const;

private:
    std::map<std::string, RunePicture, std::less<>> pictures_;
};

}  // namespace skaldra::art
