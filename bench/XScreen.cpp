/*
 * Tells when an X screen's pixels really change, finds windows by title and sends pointer input.
 * The constructor checks the extensions and maps one shared segment that serves every read.
 * StartWatching must run before WatchUntilQuiet: it fills `seen` with the whole screen. After
 * that, Damage events trigger looks that read the drawn rectangles, compare them with `seen` and
 * update it. Hash works from `seen` too, so it describes the last look and not the present screen.
 * Failures end in MeterFailed, which the code relies on not to return.
 */
#include "XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace skaldra::bench {

namespace {

// A program that draws for longer than this without a pause is not one the meter can measure.
constexpr auto kNeverQuietAfter = std::chrono::seconds(30);

// Xlib sends requests in batches, so an error may surface during a later, unrelated call. The
// request and minor codes are what identify the request that failed.
int ReportXError(Display* display, XErrorEvent* error) {
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    MeterFailed("X error " + std::string(text) + " (request " + std::to_string(error->request_code) + "." +
                std::to_string(error->minor_code) + ")");
}

// Cuts a rectangle to the screen, since XShmGetImage fails on an area that reaches beyond it. On a
// screen 100 wide, x = -10 with width 30 gives left 0, right 20, width 20. One wholly off the
// screen gets a width or height of 0, never a negative one.
Area Clipped(const XRectangle& rectangle, int width, int height) {
    const int left = std::max(0, static_cast<int>(rectangle.x));
    const int top = std::max(0, static_cast<int>(rectangle.y));
    const int right = std::min(width, rectangle.x + static_cast<int>(rectangle.width));
    const int bottom = std::min(height, rectangle.y + static_cast<int>(rectangle.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

bool Change::Touches(const Area& area) const {
    return std::any_of(areas.begin(), areas.end(), [&](const Area& changed) { return changed.Intersects(area); });
}

// A changed rectangle is discounted only if it lies wholly within the cover; one that sticks out
// still counts.
bool Change::TouchesOutside(const Area& area, const Area& cover) const {
    return std::any_of(areas.begin(), areas.end(),
                       [&](const Area& changed) { return changed.Intersects(area) && !changed.Within(cover); });
}

struct XScreen::Connection {
    Display* display = nullptr;
    Window root = 0;
    Visual* visual = nullptr;
    int depth = 0;
    int width = 0;
    int height = 0;
    std::uint32_t colourMask = 0;  // the pixel's colour bits; a depth-24 pixel's top byte shows nothing
    int damageEvent = 0;
    // Zero while not watching; StartWatching and StopWatching go by this.
    Damage damage = 0;
    // A region held by the server, overwritten at each look with what was drawn since the one
    // before.
    XserverRegion damaged = 0;
    XShmSegmentInfo shm{};
    std::vector<std::uint32_t> seen;  // the screen as last read

    // Reads the area through MIT-SHM into the segment, laid out `area.width` pixels to a row.
    const std::uint32_t* Read(const Area& area) {
        // This makes only a header that describes the segment; no pixels move until XShmGetImage.
        XImage* image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, shm.shmaddr, &shm,
                                        static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
        if (!image)
            MeterFailed("could not make an MIT-SHM image");
        // Compare steps through the read by whole 32-bit pixels with no padding between rows, so
        // any other layout would put its offsets wrong.
        if (image->bits_per_pixel != 32 || image->bytes_per_line != area.width * 4)
            MeterFailed("the screen's pixels are not 32 bits each");
        if (!XShmGetImage(display, root, image, area.x, area.y, AllPlanes))
            MeterFailed("could not read the screen through MIT-SHM");
        XDestroyImage(image);  // the header alone: the pixels stay in the segment
        // Every read lands at the start of the same segment, so the pointer's contents last only
        // until the next Read.
        return reinterpret_cast<const std::uint32_t*>(shm.shmaddr);
    }

    // Compares `area` of a read of `bounds` with what was seen there, takes the new pixels and
    // returns the smallest rectangle holding every pixel that differs (empty if none does).
    Area Compare(const std::uint32_t* read, const Area& bounds, const Area& area) {
        // The edges start inside out, so the first differing pixel sets all four. With x = 10 and
        // width 5, left starts at 15 and right at 10; a difference at x = 12 alone makes them 12
        // and 13, a width of 1. With no difference, right stays below left and the result is
        // empty.
        int left = area.x + area.width, right = area.x, top = area.y + area.height, bottom = area.y;
        for (int y = area.y; y < area.y + area.height; ++y) {
            // The two buffers have different row lengths: the read is packed to `bounds`, `seen`
            // to the screen. For bounds at (100, 50), 40 wide, and an area at (110, 52), the read
            // starts at pixel 2 * 40 + 10 = 90.
            const std::uint32_t* now = read + (y - bounds.y) * bounds.width + (area.x - bounds.x);
            std::uint32_t* before = seen.data() + y * width + area.x;
            for (int x = 0; x < area.width; ++x) {
                if (((now[x] ^ before[x]) & colourMask) == 0)
                    continue;
                left = std::min(left, area.x + x);
                right = std::max(right, area.x + x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
            std::memcpy(before, now, static_cast<std::size_t>(area.width) * 4);
        }
        return right > left ? Area{left, top, right - left, bottom - top} : Area{};
    }

    // Takes what was drawn since the last look and reads it; the areas where pixels differ.
    std::vector<Area> LookAtDamage() {
        // Moves the gathered damage into `damaged` and empties it. The event comes only when
        // damage goes from empty to non-empty, so without this no further event would arrive. It
        // must also precede the read: drawing in between then raises a new event instead of being
        // lost.
        XDamageSubtract(display, damage, 0, damaged);
        int count = 0;
        XRectangle bounding{};
        XRectangle* rectangles = XFixesFetchRegionAndBounds(display, damaged, &count, &bounding);
        std::vector<Area> changed;
        const Area bounds = Clipped(bounding, width, height);
        if (count > 0 && bounds.width > 0 && bounds.height > 0) {
            // One read of the bounding box serves all the rectangles, so they are compared as of
            // the same moment. Pixels in the box but outside the rectangles are left for a later
            // look.
            const std::uint32_t* read = Read(bounds);
            for (int i = 0; i < count; ++i) {
                const Area area = Clipped(rectangles[i], width, height);
                if (area.width <= 0 || area.height <= 0)
                    continue;
                if (const Area differs = Compare(read, bounds, area); differs.width > 0)
                    changed.push_back(differs);
            }
        }
        if (rectangles)
            XFree(rectangles);
        return changed;
    }
};

XScreen::XScreen() : x_(std::make_unique<Connection>()) {
    Connection& x = *x_;
    x.display = XOpenDisplay(nullptr);
    if (!x.display)
        MeterFailed("cannot open the display \"" + std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") +
                    "\"");
    // The handler holds for the whole process, not just for this display.
    XSetErrorHandler(ReportXError);
    const int screen = DefaultScreen(x.display);
    x.root = RootWindow(x.display, screen);
    x.visual = DefaultVisual(x.display, screen);
    x.depth = DefaultDepth(x.display, screen);
    x.width = DisplayWidth(x.display, screen);
    x.height = DisplayHeight(x.display, screen);
    x.colourMask = static_cast<std::uint32_t>(x.visual->red_mask | x.visual->green_mask | x.visual->blue_mask);

    // Of these numbers only damageEvent is kept: WatchUntilQuiet needs it to recognise Damage
    // events. The others merely give the calls somewhere to write.
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XShmQueryExtension(x.display))
        MeterFailed("the X server offers no MIT-SHM, through which the meter reads the screen");
    if (!XDamageQueryExtension(x.display, &x.damageEvent, &error) || !XDamageQueryVersion(x.display, &major, &minor))
        MeterFailed("the X server offers no Damage extension, which tells the meter when to look");
    if (!XFixesQueryExtension(x.display, &event, &error) || !XFixesQueryVersion(x.display, &major, &minor))
        MeterFailed("the X server offers no XFixes extension, which hands the meter what was drawn");
    if (!XTestQueryExtension(x.display, &event, &error, &major, &minor))
        MeterFailed("the X server offers no XTest extension, through which the meter clicks");

    // One segment as large as the whole screen serves every read.
    const std::size_t bytes = static_cast<std::size_t>(x.width) * static_cast<std::size_t>(x.height) * 4;
    x.shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (x.shm.shmid < 0)
        MeterFailed(std::string("shmget: ") + std::strerror(errno));
    x.shm.shmaddr = static_cast<char*>(shmat(x.shm.shmid, nullptr, 0));
    // shmat reports failure as -1, not as null.
    if (x.shm.shmaddr == reinterpret_cast<char*>(-1))
        MeterFailed(std::string("shmat: ") + std::strerror(errno));
    // The server writes the pixels into the segment, so it must not be attached read-only.
    x.shm.readOnly = False;
    if (!XShmAttach(x.display, &x.shm))
        MeterFailed("the X server could not attach the meter's shared memory");
    // XShmAttach only queues the request. Waiting here lets the server attach before the segment
    // is marked for removal, and brings out any error from the attach now.
    XSync(x.display, False);
    // Marked for removal at once: it goes with the last process that has it attached.
    shmctl(x.shm.shmid, IPC_RMID, nullptr);
    // Zeros hold the place until StartWatching reads the screen; a Hash taken before then covers
    // only zeros.
    x.seen.assign(static_cast<std::size_t>(x.width) * static_cast<std::size_t>(x.height), 0);
    x.damaged = XFixesCreateRegion(x.display, nullptr, 0);
}

// The damage, the region and the server's attachment are released while the display is still open.
// Detaching our own mapping comes last.
XScreen::~XScreen() {
    StopWatching();
    XFixesDestroyRegion(x_->display, x_->damaged);
    XShmDetach(x_->display, &x_->shm);
    XCloseDisplay(x_->display);
    shmdt(x_->shm.shmaddr);
}

void XScreen::StartWatching() {
    Connection& x = *x_;
    if (!x.damage)
        x.damage = XDamageCreate(x.display, x.root, XDamageReportNonEmpty);
    // Discards damage gathered so far. It comes before the read because drawing that fell between
    // a read and a later subtraction would be neither in `seen` nor reported.
    XDamageSubtract(x.display, x.damage, 0, 0);
    const Area screen{0, 0, x.width, x.height};
    std::memcpy(x.seen.data(), x.Read(screen), x.seen.size() * 4);
    // Drawing between the subtraction and the read leaves an event behind; the next look finds
    // those pixels already seen, so they count as no change.
}

// Does nothing when not watching, so the destructor can call it unconditionally. The XSync makes
// sure the server has dropped the damage before the caller goes on.
void XScreen::StopWatching() {
    if (!x_->damage)
        return;
    XDamageDestroy(x_->display, x_->damage);
    XSync(x_->display, False);
    x_->damage = 0;
}

std::vector<Change> XScreen::WatchUntilQuiet(Clock::time_point from, Clock::duration quiet,
                                             Clock::duration firstWithin) {
    Connection& x = *x_;
    if (!x.damage)
        MeterFailed("watching a screen the meter does not watch");
    std::vector<Change> changes;
    const int fd = ConnectionNumber(x.display);
    for (;;) {
        const Clock::time_point now = Clock::now();
        // The deadline moves with each real change. With firstWithin 1000 ms and quiet 200 ms, an
        // unchanged screen returns at 1000 ms, while a change seen at 300 ms moves the end to 500
        // ms. Drawing that leaves the pixels the same does not extend it.
        const Clock::time_point until = changes.empty() ? from + firstWithin : changes.back().seen + quiet;
        if (now >= until)
            return changes;
        if (now - from > kNeverQuietAfter)
            MeterFailed("the screen was still changing 30 s on");
        // Events may already have been read off the socket into Xlib's queue, where ppoll cannot
        // see them, so the queue is checked before sleeping. XPending also flushes requests still
        // waiting to be sent.
        if (!XPending(x.display)) {
            const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
            // Split into whole seconds and the rest: 1.5 s becomes 1 and 500000000.
            const timespec timeout{static_cast<time_t>(wait.count() / 1000000000),
                                   static_cast<long>(wait.count() % 1000000000)};
            pollfd ready{fd, POLLIN, 0};
            if (ppoll(&ready, 1, &timeout, nullptr) < 0 && errno != EINTR)
                MeterFailed(std::string("poll: ") + std::strerror(errno));
            // A timeout, new data and a signal all lead back to the top, where the deadline and
            // queue are checked afresh.
            continue;
        }
        // The queue is emptied before looking, since one look takes in all the damage so far.
        // Events of other kinds cause no look.
        bool drawn = false;
        while (XPending(x.display)) {
            XEvent event;
            XNextEvent(x.display, &event);
            drawn = drawn || event.type == x.damageEvent + XDamageNotify;
        }
        if (!drawn)
            continue;
        // The moment of the look: the pixels it finds changed had not been there at the look before.
        const Clock::time_point seen = Clock::now();
        if (std::vector<Area> areas = x.LookAtDamage(); !areas.empty())
            changes.push_back({seen, std::move(areas)});
    }
}

// The area must lie within the screen, as nothing is clipped here. Its shape does not enter the
// hash, so only hashes of equally sized areas compare meaningfully. An empty area gives the
// starting value.
std::uint64_t XScreen::Hash(const Area& area) const {
    // FNV-1a over the colour bits, row by row.
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            hash ^= x_->seen[static_cast<std::size_t>(y * x_->width + x)] & x_->colourMask;
            hash *= 1099511628211ull;
        }
    return hash;
}

namespace {

std::string WindowTitle(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    std::string title;
    // The length is asked for in 32-bit units, so 1024 allows 4096 bytes of title; `count` comes
    // back in bytes because the format is 8.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &left, &value) ==
            Success &&
        value && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(value), count);
    // Freed whether or not the type matched, since a property of another format can also return a
    // buffer.
    if (value)
        XFree(value);
    if (!title.empty())
        return title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

}  // namespace

// Looks only at the root's direct children, so a window placed inside a window manager's frame is
// not found. XQueryTree lists them bottom to top; of several with the same title, the lowest is
// returned.
ShownWindow XScreen::FindWindow(const std::string& title) {
    Display* display = x_->display;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, x_->root, &root, &parent, &children, &count))
        MeterFailed("could not walk the X window tree");
    // Copied so that Xlib's list can be freed at once, ahead of the several ways out below.
    std::vector<Window> windows(children, children + count);
    if (children)
        XFree(children);
    for (Window window : windows) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
            WindowTitle(display, window) != title)
            continue;
        // The attributes give the outer corner, border included; translating (0, 0) gives the
        // corner of the client area in screen coordinates.
        int left = 0, top = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, x_->root, 0, 0, &left, &top, &child);
        return {window, {left, top, attributes.width, attributes.height}};
    }
    MeterFailed("no window \"" + title + "\" is shown");
}

// Counts any viewable child of the root, titled or not, so menus and other pop-ups count as well.
bool XScreen::AnyWindowShown() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x_->display, x_->root, &root, &parent, &children, &count))
        MeterFailed("could not walk the X window tree");
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        shown = XGetWindowAttributes(x_->display, children[i], &attributes) && attributes.map_state == IsViewable;
    }
    if (children)
        XFree(children);
    return shown;
}

// The flush sends the request now rather than with some later call, but does not wait for the
// server to carry it out.
void XScreen::Raise(const ShownWindow& window) {
    XRaiseWindow(x_->display, window.id);
    XFlush(x_->display);
}

void XScreen::MovePointer(int x, int y) {
    // XTest's last argument is a delay in milliseconds; CurrentTime is 0, so the event is sent
    // without one.
    XTestFakeMotionEvent(x_->display, DefaultScreen(x_->display), x, y, CurrentTime);
    XFlush(x_->display);
}

// The button stays down until ReleaseButton, so the caller decides how long a click lasts.
void XScreen::PressButton() {
    XTestFakeButtonEvent(x_->display, 1, True, CurrentTime);
    XFlush(x_->display);
}

void XScreen::ReleaseButton() {
    XTestFakeButtonEvent(x_->display, 1, False, CurrentTime);
    XFlush(x_->display);
}

// Xlib fetched the resource string when the display was opened, so a later change to Xft.dpi is
// not seen.
double XScreen::DotsPerInch() {
    const char* resources = XResourceManagerString(x_->display);
    if (!resources)
        MeterFailed("the X server holds no resources, so no Xft.dpi");
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    double dpi = 0;
    // The value points into the database, so it is converted before that is destroyed. Text that
    // is not a number gives 0 and fails below.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = std::atof(value.addr);
    XrmDestroyDatabase(database);
    if (dpi <= 0)
        MeterFailed("the X server's resources set no Xft.dpi");
    return dpi;
}

int XScreen::Width() const { return x_->width; }
int XScreen::Height() const { return x_->height; }

}  // namespace skaldra::bench
