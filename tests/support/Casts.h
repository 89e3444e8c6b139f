#pragma once
// The casts the tests script, named by what falls in the left, middle and right places. A cast draws
// three runes, then one orientation for each reversible rune among them in turn: below one half
// upright, from one half on reversed.

#include <QList>

#include "support/ScriptedRandom.h"

namespace skaldra::test {

using Draws = QList<float>;

inline constexpr float kUpright = 0.25f;
inline constexpr float kReversed = 0.75f;

namespace casts {

// Isa is never reversed, so the orientations go to Kano and then to Pertho.
inline const Draws IsaKanoReversedPertho{ForRune(11), ForRune(13), ForRune(19), kReversed, kUpright};
inline const Draws KanoReversedIsaPertho{ForRune(13), ForRune(11), ForRune(19), kReversed, kUpright};
inline const Draws MannazReversedAlgizReversedOdin{ForRune(15), ForRune(1), ForRune(17), kReversed, kReversed};
inline const Draws MannazAlgizReversedOdin{ForRune(15), ForRune(1), ForRune(17), kUpright, kReversed};
inline const Draws FehuAlgizWunjoAllReversed{ForRune(7), ForRune(1), ForRune(25), kReversed, kReversed, kReversed};
inline const Draws AlgizAnsuzBerkana{ForRune(1), ForRune(2), ForRune(3), kUpright, kUpright, kUpright};
inline const Draws AnsuzBerkanaDagaz{ForRune(2), ForRune(3), ForRune(4), kUpright, kUpright};
inline const Draws JeraUruzPertho{ForRune(12), ForRune(24), ForRune(19), kUpright, kUpright};

}  // namespace casts
}  // namespace skaldra::test
