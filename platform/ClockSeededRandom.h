#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/Casting.h"

namespace skaldra::platform {

// Re-seeded from the clock at every cast. A clock alone would repeat a reading when two casts read
// the same tick, so each seed also mixes in operating-system entropy, drawn once at construction,
// and a count of the re-seeds: no two seeds of one source are alike, however fast the casts come.
// A re-seed costs a few nanoseconds, which std::seed_seq into a Mersenne Twister does not.
class ClockSeededRandom final : public core::RandomSource {
public:
    using Ticks = std::function<std::uint64_t()>;

    ClockSeededRandom();
    // For tests: a clock that may stand still.
    explicit ClockSeededRandom(Ticks ticks);

    void Reseed() override;
    float Next() override;  // 24 random bits, so every value is exact in single precision

private:
    Ticks ticks_;
    std::array<std::uint64_t, 2> key_{};  // from std::random_device
    std::uint64_t reseeds_ = 0;
    std::array<std::uint64_t, 4> state_{};  // xoshiro256**
};

}  // namespace skaldra::platform
