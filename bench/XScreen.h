#pragma once
// The screen of the bench's private X server as the meter sees it: its pixels read through MIT-SHM,
// Damage saying when something was drawn, and clicks sent through XTest. A change counts only where
// the pixels really differ from what the meter saw before; drawing the same pixels again is none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Meter.h"

namespace skaldra::bench {

// A rectangle of screen pixels.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Intersects(const Area& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
    bool Within(const Area& other) const {
        return x >= other.x && y >= other.y && x + width <= other.x + other.width &&
               y + height <= other.y + other.height;
    }
};

// What the meter saw change at one look: where the pixels differ from its look before.
struct Change {
    Clock::time_point seen;
    std::vector<Area> areas;

    bool Touches(const Area& area) const;
    // Touches the area outside `cover`, where a window on top does not hide it.
    bool TouchesOutside(const Area& area, const Area& cover) const;
};

struct ShownWindow {
    unsigned long id;
    Area area;  // its client area on the screen
};

class XScreen {
public:
    // Opens $DISPLAY; fails unless it offers MIT-SHM, Damage, XFixes and XTest.
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // From now on, drawing on the screen wakes the meter; the whole screen is read once as what
    // the changes are measured against.
    void StartWatching();
    // Drawing no longer reaches the meter, so that a program runs as if nobody watched.
    void StopWatching();

    // The changes from `from` on, until nothing has changed for `quiet` after the last one, or
    // for `firstWithin` after `from` when nothing changed at all. Fails if the screen never settles.
    std::vector<Change> WatchUntilQuiet(Clock::time_point from, Clock::duration quiet, Clock::duration firstWithin);

    // A hash of the pixels in the area as last seen.
    std::uint64_t Hash(const Area& area) const;

    // The shown top-level window of that title (_NET_WM_NAME, else WM_NAME); fails if none is shown.
    ShownWindow FindWindow(const std::string& title);
    bool AnyWindowShown();
    void Raise(const ShownWindow& window);

    void MovePointer(int x, int y);
    void PressButton();
    void ReleaseButton();

    // Xft.dpi, as the programs lay out their windows by; fails if the server's resources lack it.
    double DotsPerInch();
    int Width() const;
    int Height() const;

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};

}  // namespace skaldra::bench
