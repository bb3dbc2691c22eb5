// Drives and watches a window on an X display for bench/pacing.sh, as a player's finger and eye:
//   huestack_tap_probe stable TITLE QUIET_MS TIMEOUT_MS   waits until the window's pixels stay
//                                                         unchanged for QUIET_MS
//   huestack_tap_probe tap TITLE X Y TIMEOUT_MS           taps at (X, Y) of the 1080 x 1920 reference
//                                                         area (letterboxed as the game does) and prints
//                                                         the milliseconds from the release to the first
//                                                         changed pixel of the window
//   huestack_tap_probe taps TITLE EVERY_MS FOR_MS X Y...   taps the points in turn, one every
//                                                         EVERY_MS, for FOR_MS
// TITLE is the start of the window's name. The tap is injected with XTest (the server delivers it as
// real input); the pixels are read through shared memory (MIT-SHM) in a loop, so the figure includes
// the reader's grab time (about 0.2 ms at 540 x 960).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;

// Depth-first search from `window` down: a window is tested before its children, and the first
// match ends the search. Returns 0 when nothing in the subtree matches, which callers use as "not
// there yet".
Window FindNamed(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr)
    {
        // Searching backwards from position 0 can only match at the very start, so "Hue" finds
        // "Huestack" but not "My Huestack".
        const bool match = std::string(name).rfind(title, 0) == 0;
        XFree(name);
        if (match)
        {
            // A window can carry its name before it is shown. Only a viewable one, itself and its
            // ancestors mapped, is accepted, since its pixels are to be read; otherwise the search
            // goes on among its children.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
                return window;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = FindNamed(display, children[i], title);
    // The list belongs to Xlib and is freed here; `found` is a plain id and stays valid.
    if (children != nullptr)
        XFree(children);
    return found;
}

// Never returns 0: when the time runs out it ends the process with status 2, apart from 3 (never
// stable) and 4 (no pixel changed).
Window WaitForWindow(Display* display, const std::string& title, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline)
    {
        if (Window window = FindNamed(display, DefaultRootWindow(display), title))
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "no window named '%s...' appeared\n", title.c_str());
    std::exit(2);
}

// Reads the window's pixels into memory shared with the server.
class Grabber
{
public:
    // The image takes the window's size and depth once, here, so a Grabber goes with a window that
    // keeps its size.
    Grabber(Display* display, Window window) : _display(display), _window(window)
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        _image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                 nullptr, &_segment, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height));
        if (_image == nullptr)
            Fail("cannot make a shared image");
        // The image was created without data, only to learn its row length, padding included. At 4
        // bytes a pixel, 540 x 960 gives 2160 x 960 = 2,073,600 bytes.
        _size = static_cast<std::size_t>(_image->bytes_per_line) * static_cast<std::size_t>(_image->height);
        _segment.shmid = shmget(IPC_PRIVATE, _size, IPC_CREAT | 0600);
        if (_segment.shmid < 0)
            Fail("cannot make a shared memory segment");
        _segment.shmaddr = _image->data = static_cast<char*>(shmat(_segment.shmid, nullptr, 0));
        // The server writes the pixels into the segment, so it needs more than read access.
        _segment.readOnly = False;
        if (!XShmAttach(display, &_segment))
            Fail("the X server cannot attach the shared memory");
        // XShmAttach only queues a request. The server must have attached before the segment is
        // marked for removal below, or it might no longer find it by its id.
        XSync(display, False);
        shmctl(_segment.shmid, IPC_RMID, nullptr); // gone once both sides detach
    }

    ~Grabber()
    {
        // The server lets go first, and the sync waits for that, before this process unmaps the
        // memory and drops the image that pointed to it.
        XShmDetach(_display, &_segment);
        XSync(_display, False);
        shmdt(_segment.shmaddr);
        _image->data = nullptr;
        XDestroyImage(_image);
    }

    // A copy would detach the same segment and destroy the same image a second time.
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    // The window's pixels now.
    std::vector<char> Grab()
    {
        if (!XShmGetImage(_display, _window, _image, 0, 0, AllPlanes))
            return {};
        // Copied out, because the next grab overwrites the shared memory.
        return {_image->data, _image->data + _size};
    }

    // Whether the window's pixels now differ from `pixels`.
    bool Differs(const std::vector<char>& pixels)
    {
        // Compares in the shared memory without a copy, to keep polling quick. The size test comes
        // first so that memcmp never reads past an empty result of Grab(). A failed grab counts as
        // no difference.
        return XShmGetImage(_display, _window, _image, 0, 0, AllPlanes) &&
               (pixels.size() != _size || std::memcmp(pixels.data(), _image->data, _size) != 0);
    }

private:
    [[noreturn]] static void Fail(const char* why)
    {
        std::fprintf(stderr, "%s\n", why);
        std::exit(1);
    }

    Display* _display;
    Window _window;
    // The image keeps a pointer to this struct, so it must stay at one address as long as the
    // image lives.
    XShmSegmentInfo _segment{};
    XImage* _image = nullptr;
    std::size_t _size = 0;
};

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every change restarts the quiet period. With QUIET_MS 500 and the last change seen at 1200 ms,
// it reports about 1700 ms. The timeout runs from the first grab and has to be longer than the
// quiet period for success to be possible.
int Stable(Display* display, Window window, int quietMs, int timeoutMs)
{
    Grabber grabber(display, window);
    const auto start = Clock::now();
    std::vector<char> last = grabber.Grab();
    auto unchangedSince = Clock::now();
    while (MillisecondsSince(start) < timeoutMs)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (grabber.Differs(last))
        {
            last = grabber.Grab();
            unchangedSince = Clock::now();
        }
        else if (MillisecondsSince(unchangedSince) >= quietMs)
        {
            std::printf("stable after %.0f ms\n", MillisecondsSince(start));
            return 0;
        }
    }
    std::fprintf(stderr, "the window kept changing for %d ms\n", timeoutMs);
    return 3;
}

// A point of the reference area on the root window.
XPoint OnRoot(Display* display, Window window, float referenceX, float referenceY)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    // The smaller ratio keeps the whole reference area inside the window, and the rest is split
    // into equal margins. A 600 x 960 window gives scale 0.5 and left = (600 - 540) / 2 = 30, so
    // reference X 540 lands at 30 + 270 = 300.
    const float scale = std::min(static_cast<float>(attributes.width) / REFERENCE_WIDTH,
                                 static_cast<float>(attributes.height) / REFERENCE_HEIGHT);
    const float left = (static_cast<float>(attributes.width) - REFERENCE_WIDTH * scale) / 2.0f;
    const float top = (static_cast<float>(attributes.height) - REFERENCE_HEIGHT * scale) / 2.0f;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // XTest moves the pointer in root coordinates, so the window's own position is added here.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), static_cast<int>(left + referenceX * scale),
                          static_cast<int>(top + referenceY * scale), &rootX, &rootY, &child);
    return {static_cast<short>(rootX), static_cast<short>(rootY)};
}

void Press(Display* display, XPoint point)
{
    // The last argument of the XTest calls is a delay in milliseconds; CurrentTime is 0, so
    // nothing is held back.
    XTestFakeMotionEvent(display, DefaultScreen(display), point.x, point.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Returns once the server has processed the release, which lets Tap start its clock right
    // after.
    XSync(display, False);
}

// `points` holds X and Y in turn, so it must be non-empty and even in length; main checks this
// through argc.
int Taps(Display* display, Window window, int everyMs, int forMs, const std::vector<float>& points)
{
    const auto start = Clock::now();
    int taps = 0;
    // Steps by pairs and wraps: three points make six values, so i runs 0, 2, 4, 0.
    for (std::size_t i = 0; MillisecondsSince(start) < forMs; i = (i + 2) % points.size())
    {
        Press(display, OnRoot(display, window, points[i], points[i + 1]));
        ++taps;
        // Each wake-up is counted from the start, not from the last tap, so delays don't add up.
        // Every 250 ms for 1000 ms taps at 0, 250, 500 and 750.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(everyMs * taps));
    }
    std::printf("%d taps\n", taps);
    return 0;
}

int Tap(Display* display, Window window, float referenceX, float referenceY, int timeoutMs)
{
    const XPoint point = OnRoot(display, window, referenceX, referenceY);
    // The pointer arrives ahead of the press and gets 100 ms, so that a reaction to the movement
    // alone is over before the reference picture is taken.
    XTestFakeMotionEvent(display, DefaultScreen(display), point.x, point.y, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Set up before the press, so that making the shared memory is not part of the measured time.
    Grabber grabber(display, window);
    const std::vector<char> before = grabber.Grab();
    Press(display, point);
    const auto released = Clock::now();
    // Polls without sleeping, as a pause would add to the figure. Any changed pixel ends it, so
    // the window must be still beforehand, which `stable` can establish.
    while (MillisecondsSince(released) < timeoutMs)
    {
        if (grabber.Differs(before))
        {
            std::printf("%.2f\n", MillisecondsSince(released));
            return 0;
        }
    }
    std::fprintf(stderr, "no pixel changed within %d ms of the tap\n", timeoutMs);
    return 4;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
    {
        std::fprintf(stderr, "the X server has no XTest extension\n");
        return 1;
    }
    if (command == "stable" && argc == 5)
        return Stable(display, WaitForWindow(display, argv[2], 20000), std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "tap" && argc == 6)
        return Tap(display, WaitForWindow(display, argv[2], 20000), std::strtof(argv[3], nullptr),
                   std::strtof(argv[4], nullptr), std::atoi(argv[5]));
    // Five words come before the points, so an odd argc means complete X Y pairs, and 7 is the
    // least that holds one.
    if (command == "taps" && argc >= 7 && argc % 2 == 1)
    {
        std::vector<float> points;
        for (int i = 5; i < argc; ++i)
            points.push_back(std::strtof(argv[i], nullptr));
        return Taps(display, WaitForWindow(display, argv[2], 20000), std::atoi(argv[3]), std::atoi(argv[4]), points);
    }
    std::fprintf(stderr,
                 "usage: %s stable TITLE QUIET_MS TIMEOUT_MS | tap TITLE X Y TIMEOUT_MS | taps TITLE EVERY_MS FOR_MS X Y...\n",
                 argv[0]);
    return 1;
}
