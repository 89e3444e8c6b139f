/*
 * Takes queued draws from the front; an empty queue throws before the draw is counted.
 */
#include "support/ScriptedRandom.h"

#include <stdexcept>

namespace skaldra::test {

float ScriptedRandom::Next() {
    if (values_.empty())
        throw std::logic_error("the scripted random source ran dry");
    ++draws;
    const float value = values_.front();
    values_.pop_front();
    return value;
}

// The 1e-4 keeps float rounding above the edge: 6 gives about 0.2001.
float ForRune(int n) { return static_cast<float>((n - 1) / 25.0 + 1e-4); }

}  // namespace skaldra::test
