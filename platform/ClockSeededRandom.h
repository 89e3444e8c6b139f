#pragma once

#include <random>

#include "core/Casting.h"

namespace skaldra::platform {

// Re-seeded at every cast. A coarse clock alone would repeat a reading on fast clicks, so the seed
// mixes a high-resolution clock with the operating system's entropy.
class ClockSeededRandom final : public core::RandomSource {
public:
    void Reseed() override;
    float Next() override;  // 24 random bits, so every value is exact in single precision

private:
    std::mt19937 engine_{std::mt19937::default_seed};
    std::random_device entropy_;
};

}  // namespace skaldra::platform
