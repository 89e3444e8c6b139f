#include "platform/ClockSeededRandom.h"

#include <bit>
#include <chrono>
#include <random>

namespace skaldra::platform {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15u;

// The SplitMix64 finaliser: a bijection of 64-bit words that spreads every input bit over all
// output bits, so words that differ in one bit give unrelated results.
constexpr std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint64_t HighResolutionTicks() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::uint64_t EntropyWord(std::random_device& entropy) {
    const std::uint64_t high = entropy();
    return (high << 32) | entropy();
}

}  // namespace

ClockSeededRandom::ClockSeededRandom() : ClockSeededRandom(HighResolutionTicks) {}

ClockSeededRandom::ClockSeededRandom(Ticks ticks) : ticks_(std::move(ticks)) {
    std::random_device entropy;
    key_ = {EntropyWord(entropy), EntropyWord(entropy)};
    Reseed();
}

void ClockSeededRandom::Reseed() {
    ++reseeds_;
    // Mix is a bijection, so for any one clock reading two different counts give different seeds.
    const std::uint64_t seed = key_[0] ^ Mix(ticks_() + key_[1]) ^ Mix(reseeds_ * kGolden);
    // Expanded by SplitMix64, as xoshiro's authors advise; the words are never all zero together.
    std::uint64_t x = seed;
    for (std::uint64_t& word : state_)
        word = Mix(x += kGolden);
}

float ClockSeededRandom::Next() {
    // xoshiro256** (Blackman and Vigna): its top bits are the strongest, so those 24 are taken.
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24
    return static_cast<float>(result >> 40) * kScale;
}

}  // namespace skaldra::platform
