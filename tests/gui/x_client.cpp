/*
 * Acts as an X client for GUI tests: it fakes input, reads windows and the screen, puts up windows
 * of its own and plays the source of a file drag. Everything shares one display connection, so
 * x_connect must succeed before any other function is called. Functions that send input or change
 * windows wait for the server to process their requests before they return. Windows may vanish at
 * any time, so X errors are swallowed and failures show in the results of the calls instead.
 */
#include "x_client.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace {

Display* display = nullptr;

// Windows of the program come and go under the tests' feet; a request on one that has
// just gone is no reason to end the test program, as Xlib's default handler would.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

constexpr int evdev_left_shift = 42;

// X keycodes start at 8, and the evdev codes are shifted by that much: F10, evdev 68, is keycode
// 76.
int x_keycode(int evdev_code) { return evdev_code + 8; }

// XSync waits until the server has processed the requests, where XFlush would only send them.
// False keeps the events already queued, which wait_for_xdnd has yet to read.
void flush() { XSync(display, False); }

}  // namespace

bool x_connect(std::string& error)
{
    if (display != nullptr)
        return true;
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        error = "cannot open the X display";
        return false;
    }
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        error = "the X server has no XTest extension";
        return false;
    }
    XSetErrorHandler(ignore_x_error);
    // Otherwise a key held between a test's press and release could repeat and reach the program
    // several times. The setting belongs to the server, not just to this connection.
    XAutoRepeatOff(display);
    flush();
    return true;
}

void x_key(int evdev_code, bool down)
{
    XTestFakeKeyEvent(display, x_keycode(evdev_code), down ? True : False, CurrentTime);
    flush();
}

// Types each character as a press and release, with Shift around it where needed. A character that
// no key of the current layout gives is left out without a report.
void x_type_text(const std::string& text)
{
    for (char c : text) {
        KeySym keysym = static_cast<unsigned char>(c);  // Latin-1 keysyms are the character codes
        KeyCode keycode = XKeysymToKeycode(display, keysym);
        if (keycode == 0)
            continue;
        // The key's unshifted symbol decides: for "A" the key gives "a", which differs, so Shift
        // is held; for "a" it is the same and Shift stays up.
        bool shifted = XkbKeycodeToKeysym(display, keycode, 0, 0) != keysym;
        if (shifted)
            XTestFakeKeyEvent(display, x_keycode(evdev_left_shift), True, CurrentTime);
        XTestFakeKeyEvent(display, keycode, True, CurrentTime);
        XTestFakeKeyEvent(display, keycode, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(display, x_keycode(evdev_left_shift), False, CurrentTime);
        flush();
    }
}

void x_move_pointer(int x, int y)
{
    // Screen -1 means the screen the pointer is on; the coordinates count from the root window's
    // corner.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    flush();
}

void x_button(int button, bool down)
{
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    flush();
}

void x_click_centre(const ScreenRect& rect)
{
    x_move_pointer(rect.x + rect.width / 2, rect.y + rect.height / 2);
    x_button(1, true);
    x_button(1, false);
}

// The result need not be a window: X also reports None (0) or PointerRoot (1) here.
XWindowId x_input_focus()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

bool x_window_rect(XWindowId window, ScreenRect& rect)
{
    XWindowAttributes attributes;
    // IsViewable asks that the window and all its ancestors are mapped. Otherwise rect is left as
    // it was.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    Window child = 0;
    int x = 0, y = 0;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's corner is translated to root coordinates.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    rect = {x, y, attributes.width, attributes.height};
    return true;
}

// Prefers the UTF-8 name and falls back to the older WM_NAME. A window with neither, or one that
// has just gone, gives an empty name.
std::string x_window_name(XWindowId window)
{
    Atom utf8_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string name;
    // The length counts units of four bytes, so up to 4096 bytes of the name are read.
    if (XGetWindowProperty(display, window, utf8_name, 0, 1024, False, utf8_string, &type, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr && type == utf8_string) {
        name.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
            name = plain;
            XFree(plain);
        }
    }
    // Xlib may hand out a buffer even when the name was not taken from it, so it is freed after
    // either branch.
    if (data != nullptr)
        XFree(data);
    return name;
}

bool x_fixed_size(XWindowId window, int& width, int& height)
{
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) == 0)
        return false;
    // Without its flag a size in the hints means nothing, so both the minimum and the maximum must
    // have been set.
    if ((hints.flags & PMinSize) == 0 || (hints.flags & PMaxSize) == 0)
        return false;
    width = hints.min_width;
    height = hints.min_height;
    return hints.min_width == hints.max_width && hints.min_height == hints.max_height;
}

// Asks the program to close the window, as a window manager's close button does, so the program
// can still put a question or refuse.
void x_request_close(XWindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    flush();
}

// Reads from the root window, so the picture shows what is on the screen, including other windows
// that cover the area. A rectangle reaching beyond the screen makes the request fail, and the
// picture returned is empty.
Picture x_capture(const ScreenRect& rect)
{
    Picture picture;
    XImage* image = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                              static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return picture;
    picture.width = rect.width;
    picture.height = rect.height;
    picture.pixels.resize(static_cast<size_t>(rect.width) * rect.height);
    // Pixels are stored row by row: at a width of 320, the point (5, 2) is element 645. The mask
    // keeps the low 24 bits, so whatever stands in the top byte cannot upset a comparison.
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            picture.pixels[static_cast<size_t>(y) * rect.width + x] =
                static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return picture;
}

ScreenRect x_screen_rect()
{
    Screen* screen = DefaultScreenOfDisplay(display);
    return {0, 0, WidthOfScreen(screen), HeightOfScreen(screen)};
}

Picture x_capture_screen() { return x_capture(x_screen_rect()); }

namespace {

// The window is created but not yet mapped, so callers can still change its attributes before it
// shows.
Window create_window(const ScreenRect& rect, const char* name)
{
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), rect.x, rect.y,
                                        static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), 0, 0,
                                        0x808080);
    XStoreName(display, window, name);
    return window;
}

}  // namespace

XWindowId x_create_other_window()
{
    Window window = create_window({900, 650, 100, 100}, "mo5 gui test: another window");
    XMapWindow(display, window);
    flush();
    return window;
}

// The cover stays hidden until x_show_cover maps it. override_redirect has to be set by then, as
// it takes effect when the window is mapped.
XWindowId x_create_cover(const ScreenRect& rect)
{
    Window window = create_window(rect, "mo5 gui test: a cover");
    // The server places it, no window manager: it must not take the focus either.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(display, window, CWOverrideRedirect, &attributes);
    flush();
    return window;
}

void x_show_cover(XWindowId window, bool shown)
{
    if (shown)
        XMapRaised(display, window);
    else
        XUnmapWindow(display, window);
    flush();
}

namespace {

constexpr long xdnd_version = 5;

Atom atom(const char* name) { return XInternAtom(display, name, False); }

void send_xdnd(Window target, const char* type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    // Xlib keeps format 32 data in longs, even where a long has 64 bits.
    long data[5] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(display, target, False, NoEventMask, &event);
    flush();
}

// Waits for the target's answer to the drag source, serving its request for the data
// meanwhile; true when it came.
bool wait_for_xdnd(Window source, const char* type, const std::string& uri_list, XEvent& answer)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks while the queue is empty, so it is called only when an event is there;
        // otherwise the deadline could pass unnoticed.
        if (!XPending(display)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest && event.xselectionrequest.owner == source) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent notify{};
            notify.xselection.type = SelectionNotify;
            notify.xselection.requestor = request.requestor;
            notify.xselection.selection = request.selection;
            notify.xselection.target = request.target;
            notify.xselection.time = request.time;
            // None tells the requestor that it gets no data. It is replaced only once a uri-list
            // has been stored in the requested property, which must happen before the notification
            // goes out.
            notify.xselection.property = None;
            if (request.target == atom("text/uri-list")) {
                XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uri_list.data()),
                                static_cast<int>(uri_list.size()));
                notify.xselection.property = request.property;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &notify);
            flush();
        } else if (event.type == ClientMessage && event.xclient.window == source &&
                   event.xclient.message_type == atom(type)) {
            // Other events are taken off the queue and dropped, so answers must be awaited in the
            // order in which the target sends them.
            answer = event;
            return true;
        }
    }
    return false;
}

// A file URI as file managers write it: every byte outside the unreserved characters
// and the slashes as %XX, so a name in UTF-8 passes whole.
std::string file_uri(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

}  // namespace

// Plays the drag source in the protocol's order: enter, position, wait for the status, drop, wait
// for the end. x and y are root coordinates. The result is true only when the target reports that
// it has finished; otherwise error says which step failed.
bool x_drop_file(XWindowId window, int x, int y, const std::string& path, std::string& error)
{
    Window root = DefaultRootWindow(display);
    // Never mapped: it serves only as the address for the target's answers and as owner of the
    // selection.
    Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    // Owned before the target hears of the drag, since it may ask for the data from then on, even
    // before the drop.
    XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);
    std::string uri_list = file_uri(path) + "\r\n";
    Atom uri_type = atom("text/uri-list");
    bool dropped = false;
    // The version goes into the top byte, so 5 becomes 0x05000000. The lowest bit stays 0, which
    // says that the types offered all fit into this message.
    send_xdnd(window, "XdndEnter", static_cast<long>(source), xdnd_version << 24, static_cast<long>(uri_type), 0, 0);
    // The position is packed into one number, x in the upper 16 bits: (300, 200) becomes
    // 0x012C00C8.
    send_xdnd(window, "XdndPosition", static_cast<long>(source), 0, (static_cast<long>(x) << 16) | y, CurrentTime,
              static_cast<long>(atom("XdndActionCopy")));
    XEvent status;
    if (!wait_for_xdnd(source, "XdndStatus", uri_list, status)) {
        error = "no XdndStatus from the window";
    } else if ((status.xclient.data.l[1] & 1) == 0) {
        error = "the window refuses the drop";
        send_xdnd(window, "XdndLeave", static_cast<long>(source), 0, 0, 0, 0);
    } else {
        send_xdnd(window, "XdndDrop", static_cast<long>(source), 0, CurrentTime, 0, 0);
        XEvent finished;
        dropped = wait_for_xdnd(source, "XdndFinished", uri_list, finished);
        if (!dropped)
            error = "no XdndFinished from the window";
    }
    // Destroying the window also gives up the selection, so this must wait until the target has
    // fetched the data.
    XDestroyWindow(display, source);
    flush();
    return dropped;
}
