// Preloaded by startup_bench.sh into Tallywise and the minimal window alike, so that each run says
// where its start-up time went. It stands in for a few library calls that both programs make
// through the dynamic linker, passes each on to the library, and appends "NAME MICROSECONDS" (the
// wall clock, as the script reads it) to the file named by STARTUP_MARKS_FILE:
//
//   loaded       the libraries are loaded and their initialisers have run
//   application  the QApplication constructor returned
//   fonts        fontconfig's configuration is read (absent where no text was laid out before
//                the map)
//   widgets      the first widget is being made: the window's building begins
//   form         show() was called on the first top-level window: the window is built
//   map          the window's first map request was made (inside show())
//   shown        show() returned
//
// The script adds the time of the map that the window manager reports.
#include <QWidget>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void Mark(const char* name)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    static const int file = [] {
        const char* path = std::getenv("STARTUP_MARKS_FILE");
        return path ? open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    }();
    if (file < 0)
        return;
    char line[64];
    const int length =
        std::snprintf(line, sizeof line, "%s %lld\n", name,
                      static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    if (length > 0)
        (void)!write(file, line, static_cast<size_t>(length));
}

// The library's own definition of the symbol this shim stands in for.
template <typename Function> Function Next(const char* symbol)
{
    void* found = dlsym(RTLD_NEXT, symbol);
    if (found == nullptr) {
        std::fprintf(stderr, "startup_marks: %s not found\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

}  // namespace

__attribute__((constructor)) static void MarkLoaded()
{
    Mark("loaded");
}

// QApplication::QApplication(int&, char**, int)
extern "C" void MarkedApplication(void* self, int& argc, char** argv,
                                  int flags) __asm__("_ZN12QApplicationC1ERiPPci");
extern "C" void MarkedApplication(void* self, int& argc, char** argv, int flags)
{
    static const auto next = Next<void (*)(void*, int&, char**, int)>("_ZN12QApplicationC1ERiPPci");
    next(self, argc, argv, flags);
    Mark("application");
}

// QWidget::QWidget(QWidget*, Qt::WindowFlags), both the complete and the base object
// constructor; the flags come as their int.
void MarkWidget(void* self, void* parent, int flags)
{
    static const auto next =
        Next<void (*)(void*, void*, int)>("_ZN7QWidgetC2EPS_6QFlagsIN2Qt10WindowTypeEE");
    static bool made = false;
    if (!made) {
        made = true;
        Mark("widgets");
    }
    next(self, parent, flags);
}

extern "C" void MarkedWidget(void* self, void* parent,
                             int flags) __asm__("_ZN7QWidgetC1EPS_6QFlagsIN2Qt10WindowTypeEE");
extern "C" void MarkedWidget(void* self, void* parent, int flags)
{
    MarkWidget(self, parent, flags);
}

extern "C" void MarkedBaseWidget(void* self, void* parent,
                                 int flags) __asm__("_ZN7QWidgetC2EPS_6QFlagsIN2Qt10WindowTypeEE");
extern "C" void MarkedBaseWidget(void* self, void* parent, int flags)
{
    MarkWidget(self, parent, flags);
}

// QWidget::show()
extern "C" void MarkedShow(QWidget* self) __asm__("_ZN7QWidget4showEv");
extern "C" void MarkedShow(QWidget* self)
{
    static const auto next = Next<void (*)(QWidget*)>("_ZN7QWidget4showEv");
    static bool shown = false;
    const bool first = !shown && self->isWindow();
    if (first) {
        shown = true;
        Mark("form");
    }
    next(self);
    if (first)
        Mark("shown");
}

// xcb_map_window(xcb_connection_t*, xcb_window_t), whose xcb_void_cookie_t comes back as
// one unsigned int
extern "C" unsigned MarkedMapWindow(void* connection, unsigned window) __asm__("xcb_map_window");
extern "C" unsigned MarkedMapWindow(void* connection, unsigned window)
{
    static const auto next = Next<unsigned (*)(void*, unsigned)>("xcb_map_window");
    static bool mapped = false;
    const unsigned cookie = next(connection, window);
    if (!mapped) {
        mapped = true;
        Mark("map");
    }
    return cookie;
}

// FcInit()
extern "C" int MarkedFontConfig() __asm__("FcInit");
extern "C" int MarkedFontConfig()
{
    static const auto next = Next<int (*)()>("FcInit");
    static bool loaded = false;
    const int done = next();
    if (!loaded) {
        loaded = true;
        Mark("fonts");
    }
    return done;
}
