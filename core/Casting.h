#pragma once
// Drawing a reading: three different runes, each reversible one upright or reversed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/RuneCatalogue.h"

namespace skaldra::core {

// Where the casting takes its chance from; tests script it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;
    // A single-precision value in [0, 1).
    virtual float Next() = 0;
};

struct ReadingSlot {
    core::RuneNumber RuneNumber;
    core::Orientation Orientation;
};

// Slot 1 left ("Future Situation"), slot 2 middle, slot 3 right.
using Reading = std::array<ReadingSlot, 3>;

// What one slot shows of its rune.
struct SlotView {
    std::string_view PictureName;
    std::string DisplayName;
    std::string_view Keyword;
};

// floor(k * u) + 1 in 1..k, from one draw.
std::int16_t DrawNumber(int k, RandomSource& random);

Reading CastReading(RandomSource& random);

SlotView ViewOf(const ReadingSlot& slot);

}  // namespace skaldra::core
