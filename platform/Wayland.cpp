/*
 * Asks the compositor for its globals over a short-lived connection and notes whether the
 * decoration manager is among them; built without SKALDRA_HAVE_WAYLAND, the answer is false.
 */
#include "platform/Wayland.h"

#include <cstdint>
#include <cstring>

#if defined(SKALDRA_HAVE_WAYLAND)
#include <wayland-client.h>
#endif

namespace skaldra::platform::wayland {

#if defined(SKALDRA_HAVE_WAYLAND)

namespace {

// The compositor names each of its globals once it is asked for its registry.
void Announced(void* offered, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(offered) = true;
}

void Withdrawn(void*, wl_registry*, std::uint32_t) {}

bool AskCompositor() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener{&Announced, &Withdrawn};
    wl_registry_add_listener(registry, &listener, &offered);
    // Waits until the compositor has answered the registry request, which runs Announced() for its
    // globals; without this wait, offered would still be false.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

}  // namespace

bool CompositorDrawsTitleBars() {
    // The first answer is kept for the whole run, even the false of a failed connection.
    static const bool draws = AskCompositor();
    return draws;
}

#else

bool CompositorDrawsTitleBars() { return false; }

#endif

}  // namespace skaldra::platform::wayland
