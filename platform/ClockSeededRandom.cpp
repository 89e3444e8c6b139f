#include "platform/ClockSeededRandom.h"

#include <chrono>

namespace skaldra::platform {

void ClockSeededRandom::Reseed() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32), entropy_(),
                       entropy_()};
    engine_.seed(seed);
}

float ClockSeededRandom::Next() {
    constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24
    return static_cast<float>(engine_() >> 8) * kScale;
}

}  // namespace skaldra::platform
