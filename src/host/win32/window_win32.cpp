// The main window of class "MO5", its procedure, the message loop and the close
// request; the program's own path and working directory.
#include "host/win32/win32_shell.h"

#include <shellapi.h>

#include <atomic>

#include "base/executable_path.h"
#include "base/platform.h"
#include "host/events.h"
#include "host/win32/resource_ids.h"

namespace {

constexpr const char* class_name = "MO5";
constexpr DWORD window_style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD window_ex_style = WS_EX_CLIENTEDGE;

std::atomic<HWND> window_handle{nullptr};
std::string window_title;
bool quitting = false;
bool destroyed_from_outside = false;  // WM_DESTROY came first: the window is going already

HINSTANCE instance() { return GetModuleHandleA(nullptr); }

// The name whole, however long: one the loader cannot open is refused there, with
// its report, rather than cut here into another file's name.
void open_dropped_file(HDROP drop)
{
    std::string path(DragQueryFileA(drop, 0, nullptr, 0), '\0');
    UINT length = path.empty() ? 0 : DragQueryFileA(drop, 0, path.data(), static_cast<UINT>(path.size() + 1));
    DragFinish(drop);
    if (length == path.size() && length > 0)
        on_open_file(path);
}

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (route_input_message(window, message, wparam, lparam))
        return 0;
    switch (message) {
    case WM_CREATE:
        window_handle.store(window);
        SetWindowTextA(window, window_title.c_str());
        make_window_menu(window);
        create_presentation();
        DragAcceptFiles(window, TRUE);
        return 0;
    case WM_CLOSE:
        on_close_request();
        return 0;
    case WM_DESTROY:
        if (!quitting) {
            destroyed_from_outside = true;
            on_destroy();
        }
        return 0;
    case WM_COMMAND:
        route_menu_command(LOWORD(wparam));
        return 0;
    case WM_SIZE:
        if (wparam != SIZE_MINIMIZED)
            on_picture_area_size(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_GETMINMAXINFO:
        allow_picture_area(window, *reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case WM_PAINT:
        paint_window(window);
        return 0;
    case WM_TIMER:
        on_present_tick();
        return 0;
    case present_wake_message:
        present_woken();
        return 0;
    case WM_DROPFILES:
        open_dropped_file(reinterpret_cast<HDROP>(wparam));
        return 0;
    case WM_DPICHANGED:
        // On a monitor of another scaling the frame and the menu bar take their new
        // size; the picture keeps its pixels, and its place.
        keep_picture_area(window);
        return 0;
    case box_shown_message:
        frame_box_shown(window, wparam != 0);
        return 0;
    case MM_WOM_OPEN:
        start_audio_stream();
        return 0;
    case MM_WOM_DONE:
        audio_header_done(reinterpret_cast<WAVEHDR*>(lparam));
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

bool register_window_class()
{
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_BYTEALIGNCLIENT;
    window_class.lpfnWndProc = main_window_proc;
    window_class.hInstance = instance();
    window_class.hIcon = LoadIconA(instance(), MAKEINTRESOURCEA(MO5_ICON));
    window_class.hIconSm = static_cast<HICON>(LoadImageA(instance(), MAKEINTRESOURCEA(MO5_ICON), IMAGE_ICON,
                                                         GetSystemMetrics(SM_CXSMICON),
                                                         GetSystemMetrics(SM_CYSMICON), 0));
    window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    window_class.lpszMenuName = MAKEINTRESOURCEA(MO5_MENU);
    window_class.lpszClassName = class_name;
    return RegisterClassExA(&window_class) != 0;
}

}  // namespace

HWND main_window() { return window_handle.load(); }

// The host sets it on the window thread: from another, the call would wait for it.
void platform_set_title(const std::string& title)
{
    window_title = title;
    if (HWND window = main_window())
        SetWindowTextA(window, title.c_str());
}

std::string platform_program_path() { return executable_path(); }

void platform_change_directory(const std::string& directory)
{
    SetCurrentDirectoryA(directory.c_str());  // as on the original: the result is not examined
}

bool platform_register_window_class() { return register_window_class(); }

bool platform_create_main_window(int client_width, int client_height, const std::string& title)
{
    window_title = title;
    int width = client_width + 2 * GetSystemMetrics(SM_CXEDGE) + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    int height = client_height + 2 * GetSystemMetrics(SM_CYEDGE) + 2 * GetSystemMetrics(SM_CYDLGFRAME) +
                 GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    HWND window = CreateWindowExA(window_ex_style, class_name, nullptr, window_style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  width, height, nullptr, nullptr, instance(), nullptr);
    if (window == nullptr)
        return false;
    platform_set_picture_area_size(client_width, client_height);
    return true;
}

// No TranslateMessage: the keyboard reaches the machine only as key-down and key-up
// scan codes, never as characters. The accelerators take their keys (with Alt held)
// here only: the waits of platform_run_pending_events start no command.
void platform_run_event_loop()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        if (!translate_accelerator(main_window(), message))
            DispatchMessageA(&message);
}

void platform_post_close_request()
{
    if (HWND window = main_window())
        PostMessageA(window, WM_CLOSE, 0, 0);
}

// The release sequence has stopped both timers: nothing draws any more.
void platform_quit()
{
    if (quitting)
        return;
    quitting = true;
    if (HWND window = window_handle.exchange(nullptr)) {
        release_presentation();
        release_window_menu(window);
        if (!destroyed_from_outside)
            DestroyWindow(window);
    }
    PostQuitMessage(0);
}

void platform_run_pending_events()
{
    MSG message;
    bool any = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that ends on it
            return;
        }
        DispatchMessageA(&message);
        any = true;
    }
    if (!any)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
}
