// mo5-win-query: what a Windows program shows, as the GUI tests of the Windows build
// read it. Runs under the same Wine server as the program:
//   mo5-win-query class NAME        the top-level window of that class
//   mo5-win-query title TEXT        the top-level window with that title
// prints (exit 1 when no such window is shown):
//   title "TEXT"                      the window's own text
//   client X Y WIDTH HEIGHT           the client area in screen coordinates
//   style 0xSTYLE 0xEXSTYLE
//   child CLASS ID "TEXT"             each visible child window, depth first (an edit
//                                     control's text as it holds it)
//   item "TEXT"                       each entry of a combo box, after its child line
//   selected INDEX                    the combo box's selected entry (-1: none)
//   icon ID none|loaded               a visible icon control instead of a child line
// and
//   mo5-win-query resources FILE    what the program file holds
// prints:
//   menu ID item ID "TEXT" command|popup   each item of the menu resource ID
//   icon ID WIDTHxHEIGHT BITS             the icon resource ID, BITS per pixel
// and
//   mo5-win-query post CLASS MESSAGE WPARAM LPARAM
// posts the message (numbers in C notation) to the top-level window of that class, as
// the system would post it (the joystick messages, for a machine without joysticks);
//   mo5-win-query set-text TITLE ID TEXT
// gives the edit control with that ID in the window with that title the text (UTF-8),
// as if typed (a name in the open-file dialog);
//   mo5-win-query answers CLASS
// exits 0 when the window's thread handles a message within a second, 1 when it does
// not (the system would call the window "Not Responding");
//   mo5-win-query modules CLASS
// prints the file of each module loaded by the window's process, one a line.
// Texts are read with the wide-character calls (the system's own controls keep their
// texts so) and printed in UTF-8.
#include <windows.h>
#include <psapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int menu_id = 100;
constexpr int icon_id = 500;

std::string utf8(const wchar_t* text)
{
    char converted[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted, sizeof converted, nullptr, nullptr);
    return converted;
}

std::wstring wide(const char* text)
{
    wchar_t converted[1024] = L"";
    MultiByteToWideChar(CP_UTF8, 0, text, -1, converted, 1024);
    return converted;
}

std::string window_text(HWND window)
{
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return utf8(text);
}

// Another process's edit control keeps its text to itself: GetWindowText gives only a
// caption, which it has not. Asked for, it answers.
std::string edit_text(HWND edit)
{
    wchar_t text[512] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(edit, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &copied);
    return utf8(text);
}

std::string class_of(HWND window)
{
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return utf8(name);
}

void print_combo_items(HWND combo)
{
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[512] = L"";
        if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < 512)
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        std::printf("item \"%s\"\n", utf8(text).c_str());
    }
    std::printf("selected %ld\n", static_cast<long>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
}

BOOL CALLBACK print_child(HWND child, LPARAM)
{
    if (!IsWindowVisible(child))
        return TRUE;
    std::string name = class_of(child);
    int id = GetDlgCtrlID(child);
    LONG style = GetWindowLongW(child, GWL_STYLE);
    if (_stricmp(name.c_str(), "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        bool loaded = SendMessageW(child, STM_GETICON, 0, 0) != 0;
        std::printf("icon %d %s\n", id, loaded ? "loaded" : "none");
        return TRUE;
    }
    bool edit = _stricmp(name.c_str(), "Edit") == 0;
    std::printf("child %s %d \"%s\"\n", name.c_str(), id, (edit ? edit_text(child) : window_text(child)).c_str());
    if (_stricmp(name.c_str(), "ComboBox") == 0)
        print_combo_items(child);
    return TRUE;
}

int print_window(bool by_class, const char* name)
{
    HWND window = FindWindowA(by_class ? name : nullptr, by_class ? nullptr : name);
    if (window == nullptr || !IsWindowVisible(window))
        return 1;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("title \"%s\"\n", window_text(window).c_str());
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right - client.left,
                client.bottom - client.top);
    std::printf("style 0x%08lx 0x%08lx\n", GetWindowLongW(window, GWL_STYLE), GetWindowLongW(window, GWL_EXSTYLE));
    EnumChildWindows(window, print_child, 0);
    return 0;
}

struct ChildSearch {
    int id;
    HWND found;
};

BOOL CALLBACK find_child(HWND child, LPARAM search_address)
{
    ChildSearch& search = *reinterpret_cast<ChildSearch*>(search_address);
    if (IsWindowVisible(child) && GetDlgCtrlID(child) == search.id && _stricmp(class_of(child).c_str(), "Edit") == 0) {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}

int set_text(const char* title, const char* id, const char* text)
{
    HWND window = FindWindowW(nullptr, wide(title).c_str());
    if (window == nullptr)
        return 1;
    ChildSearch search{static_cast<int>(std::strtol(id, nullptr, 0)), nullptr};
    EnumChildWindows(window, find_child, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        return 1;
    std::wstring converted = wide(text);
    return SendMessageW(search.found, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(converted.c_str())) ? 0 : 1;
}

int answers(const char* class_name)
{
    HWND window = FindWindowA(class_name, nullptr);
    DWORD_PTR result = 0;
    return window != nullptr && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) ? 0 : 1;
}

int print_modules(const char* class_name)
{
    HWND window = FindWindowA(class_name, nullptr);
    DWORD process_id = 0;
    if (window == nullptr || GetWindowThreadProcessId(window, &process_id) == 0)
        return 1;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process_id);
    HMODULE modules[512];
    DWORD size = 0;
    if (process == nullptr || !EnumProcessModules(process, modules, sizeof modules, &size))
        return 1;
    for (DWORD i = 0; i < size / sizeof modules[0] && i < 512; ++i) {
        wchar_t file[1024] = L"";
        if (GetModuleFileNameExW(process, modules[i], file, 1024))
            std::printf("%s\n", utf8(file).c_str());
    }
    CloseHandle(process);
    return 0;
}

int print_resources(const char* path)
{
    HMODULE program = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (program == nullptr) {
        std::fprintf(stderr, "mo5-win-query: cannot read the resources of %s\n", path);
        return 2;
    }
    if (HMENU menu = LoadMenuW(program, MAKEINTRESOURCEW(menu_id))) {
        for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
            wchar_t text[256] = L"";
            GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            bool popup = GetSubMenu(menu, i) != nullptr;
            std::printf("menu %d item %u \"%s\" %s\n", menu_id, GetMenuItemID(menu, i), utf8(text).c_str(),
                        popup ? "popup" : "command");
        }
    }
    // The icon's own size and colours, as the resource holds it.
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(icon_id), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    if (found != nullptr) {
        const BYTE* group = static_cast<const BYTE*>(LockResource(LoadResource(program, found)));
        int count = group[4] | (group[5] << 8);
        for (int i = 0; i < count; ++i) {
            const BYTE* entry = group + 6 + 14 * i;  // GRPICONDIRENTRY
            int width = entry[0] == 0 ? 256 : entry[0];
            int height = entry[1] == 0 ? 256 : entry[1];
            int bits = entry[6] | (entry[7] << 8);
            std::printf("icon %d %dx%d %d\n", icon_id, width, height, bits);
        }
    }
    return 0;
}

int post_message(const char* class_name, const char* message, const char* wparam, const char* lparam)
{
    HWND window = FindWindowA(class_name, nullptr);
    if (window == nullptr)
        return 1;
    BOOL posted = PostMessageA(window, static_cast<UINT>(std::strtoul(message, nullptr, 0)),
                               static_cast<WPARAM>(std::strtoull(wparam, nullptr, 0)),
                               static_cast<LPARAM>(std::strtoull(lparam, nullptr, 0)));
    return posted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in \n, as the tests read them
    if (argc == 3 && (std::strcmp(argv[1], "class") == 0 || std::strcmp(argv[1], "title") == 0)) {
        int result = print_window(std::strcmp(argv[1], "class") == 0, argv[2]);
        std::fflush(stdout);
        return result;
    }
    if (argc == 3 && std::strcmp(argv[1], "resources") == 0) {
        int result = print_resources(argv[2]);
        std::fflush(stdout);
        return result;
    }
    if (argc == 6 && std::strcmp(argv[1], "post") == 0)
        return post_message(argv[2], argv[3], argv[4], argv[5]);
    if (argc == 5 && std::strcmp(argv[1], "set-text") == 0)
        return set_text(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "answers") == 0)
        return answers(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "modules") == 0) {
        int result = print_modules(argv[2]);
        std::fflush(stdout);
        return result;
    }
    std::fprintf(stderr, "usage: mo5-win-query class NAME | title TEXT | resources FILE"
                         " | post CLASS MESSAGE WPARAM LPARAM | set-text TITLE ID TEXT | answers CLASS"
                         " | modules CLASS\n");
    return 2;
}
