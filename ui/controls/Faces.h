#pragma once
// The installed faces that show the font families the windows name.

namespace skaldra::ui {

// Lets Qt show each family the windows name in the Liberation face that shares its metrics.
void InsertFaceSubstitutions();

}  // namespace skaldra::ui
