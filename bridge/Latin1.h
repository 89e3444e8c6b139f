#pragma once
// The core's texts are plain C++ string views in Latin-1; this is where they become Qt's strings.

#include <QString>
#include <string_view>

namespace skaldra {

inline QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace skaldra
