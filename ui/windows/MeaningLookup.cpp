/*
 * Passes a window's pic to the core lookup as a standard string.
 */
#include "ui/windows/MeaningLookup.h"

#include <string>

#include "core/DescriptionLookup.h"

namespace skaldra::ui {

void MeaningLookup::GetMeaning() {
    std::string found;
    core::GetMeaning(pic.toStdString(), found);
    // An empty result leaves the previous Desc0 standing.
    if (!found.empty())
        Desc0 = QString::fromStdString(found);
}

}  // namespace skaldra::ui
