#pragma once
// The 41 rune pictures, one per picture name, built into the program.

#include <QPixmap>
#include <map>
#include <string>
#include <string_view>

namespace skaldra::art {

class RunePictureSet {
public:
    RunePictureSet();

    // Only the names the rune catalogue gives are asked for; all 41 are present.
    const QPixmap& PictureFor(std::string_view pictureName) const;

private:
    std::map<std::string, QPixmap, std::less<>> pictures_;
};

}  // namespace skaldra::art
