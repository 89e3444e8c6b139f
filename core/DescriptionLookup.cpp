#include "core/DescriptionLookup.h"

#include "core/RuneCatalogue.h"

namespace skaldra::core {

void GetMeaning(std::string_view pic, std::string& desc0) {
    // Every row is compared; the names are all different, so at most one matches.
    for (const DescriptionRow& row : DescriptionTable()) {
        if (row.DisplayName == pic)
            desc0 = row.Description;
    }
}

}  // namespace skaldra::core
