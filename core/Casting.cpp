/*
 * Casts a reading by drawing three different rune numbers, then their orientations, and looks up
 * what a slot shows. All draws come from one source, reseeded once per reading, so a scripted
 * source must also supply the repeats that are thrown away.
 */
#include "core/Casting.h"

#include <cmath>

namespace skaldra::core {

std::int16_t DrawNumber(int k, RandomSource& random) {
    // Widened to double first: in single precision the largest u below 1 gives 2u + 1 == 3.
    const double u = random.Next();
    // For k = 2, u = 0.49 gives 1 and u = 0.5 gives 2.
    return static_cast<std::int16_t>(std::floor(u * k + 1.0));
}

Reading CastReading(RandomSource& random) {
    random.Reseed();

    const RuneNumber first = DrawNumber(kRuneCount, random);

    RuneNumber second = first;
    while (second == first)
        second = DrawNumber(kRuneCount, random);

    RuneNumber third = first;
    while (third == first || third == second)
        third = DrawNumber(kRuneCount, random);

    auto orientationOf = [&random](RuneNumber number) {
        // A rune that cannot be reversed uses up no draw.
        if (!EntryFor(number).Reversible)
            return Orientation::Upright;
        // The draw is 1 or 2, so Orientation's values must be numbered to match.
        return static_cast<Orientation>(DrawNumber(2, random));
    };
    // Evaluated in slot order: each reversible rune takes the next draw.
    const Orientation firstOrientation = orientationOf(first);
    const Orientation secondOrientation = orientationOf(second);
    const Orientation thirdOrientation = orientationOf(third);

    return {{{first, firstOrientation}, {second, secondOrientation}, {third, thirdOrientation}}};
}

SlotView ViewOf(const ReadingSlot& slot) {
    const RuneEntry& entry = EntryFor(slot.RuneNumber);
    return {PictureNameOf(entry, slot.Orientation), DisplayNameOf(entry, slot.Orientation), entry.Keyword};
}

}  // namespace skaldra::core
