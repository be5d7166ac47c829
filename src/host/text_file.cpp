/*
 * Reads a file into a string up to a byte limit through the snapshot reader's calls, closing it
 * before returning.
 */
#include "host/text_file.h"

#include "base/safe_file_write.h"
#include "snapshot/snapshot_file.h"

// The snapshot reader's file access serves any file: regular files only, no waiting.
TextFileRead read_text_file(const std::string& path, size_t limit, std::string& text, bool& cut)
{
    text.clear();
    cut = false;
    if (!path_exists(path))
        return TextFileRead::missing;
    SnapshotFile file = open_snapshot(path);
    if (!snapshot_file_opened(file))
        return TextFileRead::unreadable;
    // One byte beyond the limit shows whether more follows: with limit 4, a 5-byte file gives got
    // 5, so cut is set and text shrinks to 4.
    text.resize(limit + 1);
    size_t got = read_into(file, reinterpret_cast<uint8_t*>(text.data()), limit + 1);
    close_snapshot(file);
    cut = got > limit;
    text.resize(cut ? limit : got);
    return TextFileRead::read;
}
