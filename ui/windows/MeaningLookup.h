#pragma once

#include <QString>

namespace skaldra::ui {

// A window's own description lookup: the caller sets pic, calls GetMeaning and reads Desc0.
// Each window that looks runes up holds its own pair of variables.
class MeaningLookup {
public:
    QString pic;
    QString Desc0;

    void GetMeaning();
};

}  // namespace skaldra::ui
