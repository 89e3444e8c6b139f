#pragma once
// The program's one question to a Wayland compositor of its own: whether it draws the windows'
// title bars. Everywhere else it leaves Wayland to Qt.

namespace skaldra::platform::wayland {

// Whether the compositor offers to decorate the windows itself (server-side xdg-decoration, as sway
// and KWin do), which Qt then asks it to. Asked once, over a connection of its own to the
// compositor that WAYLAND_DISPLAY names; false without one.
bool CompositorDrawsTitleBars();

}  // namespace skaldra::platform::wayland
