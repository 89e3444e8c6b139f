#pragma once

#include <deque>
#include <initializer_list>
#include <iterator>

#include "core/Casting.h"

namespace skaldra::test {

// Hands out the given numbers in order; running dry is a test failure.
class ScriptedRandom final : public core::RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> values) : values_(values) {}

    template <class Values>
    void script(const Values& values) {
        values_.insert(values_.end(), std::begin(values), std::end(values));
    }
    void script(std::initializer_list<float> values) { values_.insert(values_.end(), values); }
    void Reseed() override { ++reseeds; }
    float Next() override;

    std::size_t remaining() const { return values_.size(); }
    int reseeds = 0;
    int draws = 0;

private:
    std::deque<float> values_;
};

// The draw u that gives rune number n: the lower edge of its range.
float ForRune(int n);

}  // namespace skaldra::test
