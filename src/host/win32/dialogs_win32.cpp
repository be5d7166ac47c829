// Message boxes.
#include "host/win32/win32_shell.h"

#include "base/platform.h"

// No owner and no icon, one OK button; shown on the calling thread, which waits. A
// fatal box is also system-modal.
void platform_message_box(const std::string& caption, const std::string& text, MessageKind kind)
{
    UINT flags = MB_OK | MB_TOPMOST | (kind == MessageKind::fatal ? MB_SYSTEMMODAL : 0);
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
}
