// Watches what the X server shows while the game is busy: the screen's cursor (read with XFixes) and a
// region of one window, sampled about once a millisecond.
//
//   screen_probe WINDOW X Y WIDTH HEIGHT
//
// Prints one line per change of either, "<ms since start> <cursor> <region>", where each distinct
// cursor image and each distinct region picture is numbered in the order it first shows (the first
// sample is "0 0 0"), then "end <ms>". It ends once the region has changed and then stayed the same,
// with the cursor, for a second, or after twenty seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }

// Numbers distinct values in the order they first come.
class Numbering {
public:
    int Of(std::uint64_t value) {
        for (std::size_t i = 0; i < seen_.size(); ++i)
            if (seen_[i] == value) return static_cast<int>(i);
        seen_.push_back(value);
        return static_cast<int>(seen_.size() - 1);
    }

private:
    std::vector<std::uint64_t> seen_;
};

std::uint64_t CursorPicture(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) return 0;
    std::uint64_t h = 14695981039346656037ull;
    h = Mix(Mix(Mix(Mix(h, image->width), image->height), image->xhot), image->yhot);
    for (int i = 0; i < image->width * image->height; ++i) h = Mix(h, image->pixels[i] & 0xffffffffu);
    XFree(image);
    return h;
}

std::uint64_t RegionPicture(Display* display, Window window, int x, int y, unsigned w, unsigned h) {
    XImage* image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
    if (!image) return 0;
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned row = 0; row < h; ++row)
        for (unsigned col = 0; col < w; ++col)
            hash = Mix(hash, XGetPixel(image, static_cast<int>(col), static_cast<int>(row)));
    XDestroyImage(image);
    return hash;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s WINDOW X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned w = static_cast<unsigned>(std::atoi(argv[4])),
                   h = static_cast<unsigned>(std::atoi(argv[5]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    int eventBase, errorBase;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "no XFixes extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto ms = [&]() -> long long {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    Numbering cursors, regions;
    int lastCursor = -1, lastRegion = -1;
    long long lastChange = 0;
    bool regionChanged = false;
    for (;;) {
        const int cursor = cursors.Of(CursorPicture(display));
        const int region = regions.Of(RegionPicture(display, window, x, y, w, h));
        const long long now = ms();
        if (cursor != lastCursor || region != lastRegion) {
            std::printf("%lld %d %d\n", now, cursor, region);
            std::fflush(stdout);
            lastCursor = cursor;
            lastRegion = region;
            lastChange = now;
            regionChanged = regionChanged || region != 0;
        }
        if ((regionChanged && now - lastChange >= 1000) || now >= 20000) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("end %lld\n", ms());
    XCloseDisplay(display);
    return 0;
}
