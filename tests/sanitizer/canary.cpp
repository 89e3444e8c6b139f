// One deliberate fault, chosen at compile time; see CMakeLists.txt.
#include <climits>
#include <cstdio>

namespace {
// Through a volatile pointer the compiler cannot see, and so cannot fold away, the fault.
int* volatile kept;
}  // namespace

int main(int argc, char**) {
#if defined(CANARY_LEAK)
    kept = new int[16 * argc];
    kept = nullptr;
#elif defined(CANARY_HEAP_OVERFLOW)
    kept = new int[4];
    kept[4 + argc - 1] = 1;
    delete[] kept;
#elif defined(CANARY_USE_AFTER_FREE)
    kept = new int[4];
    delete[] kept;
    kept[0] = argc;
#elif defined(CANARY_SIGNED_OVERFLOW)
    volatile int big = INT_MAX;
    big = big + argc;
    std::printf("%d\n", big);
#endif
    return 0;
}
