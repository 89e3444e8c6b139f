#pragma once

#include <QString>
#include <string>

#include "core/DescriptionLookup.h"

namespace skaldra::test {

// A rune's long description as the lookup finds it for a display name such as "Kano (R)".
inline QString DescriptionOf(const QString& displayName) {
    std::string found;
    core::GetMeaning(displayName.toStdString(), found);
    return QString::fromStdString(found);
}

}  // namespace skaldra::test
