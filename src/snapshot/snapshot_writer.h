// The machine as an MR5 snapshot file, which the loader restores to the same machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole file: RAM, the I/O page with every register's stored byte (port A's plane
// and border, the bank register with the bank count in bits 5-7 as the last load set
// it, since the processor cannot change them), the 0xB000-0xBFFF image and the filler
// of the last load, the ROM with the monitor's own bytes in place of the loader's
// traps, the colour plane, the registers and, when the count is not 0, the banks (four
// at most: there are no more slots). So a file saved right after a load is that file
// again, unless it was short, announced more than four banks or went on past them.
//
// It reads the machine and the processor, which a running frame changes: call it with
// no frame running, under take_file_hold() (or from the frame thread between two
// frames). Writing the result to disk needs no hold.
std::vector<uint8_t> snapshot_bytes();

// snapshot_bytes() written over the path through write_file_safely (base/
// safe_file_write.h), under the same hold. False with the system's reason; the file at
// path is then unchanged.
bool save_snapshot_file(const std::string& path, std::string& reason);
