// Restoring the machine from an MR5 snapshot file.
#pragma once

#include <string>

enum class SnapshotRead { loaded, cannot_open };

// Reads the file at the path into the machine and the processor, patches the monitor
// and redraws the screen. A path that cannot be opened, or is not a regular file, gives
// cannot_open, and the load goes on with nothing read: the keyboard, the selections,
// the processor reset, the patches and the redraw still happen. A short file fills
// only what it holds. The bytes the file holds beyond the machine are kept in
// snapshot_leftovers (snapshot/mr5_layout.h) for the writer.
SnapshotRead load_snapshot_file(const std::string& path);
