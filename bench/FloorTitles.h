#pragma once
// The titles of the floors' windows, by which the screen meter finds them on the screen.

namespace skaldra::bench {

inline constexpr const char* kTextFloorMainTitle = "Text floor";
inline constexpr const char* kTextFloorAboutTitle = "About the text floor";
inline constexpr const char* kSameWorkMainTitle = "Same-work floor";
inline constexpr const char* kSameWorkAboutTitle = "About the same-work floor";

}  // namespace skaldra::bench
