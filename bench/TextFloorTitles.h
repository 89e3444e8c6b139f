#pragma once
// The titles of the text floor's two windows, by which the screen meter finds them on the screen.

namespace skaldra::bench {

inline constexpr const char* kTextFloorMainTitle = "Text floor";
inline constexpr const char* kTextFloorAboutTitle = "About the text floor";

}  // namespace skaldra::bench
