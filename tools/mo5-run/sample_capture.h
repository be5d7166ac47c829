// Recovers the samples one frame stored in the ring. The frame runner stores at
// write_index and moves it on, wrapping at the end of the ring; nothing else moves it
// during a headless frame, so the positions it advanced over hold that frame's samples.
#pragma once

#include <cstdint>
#include <vector>

// Where the next frame's first sample will go (write_index, wrapped as the runner wraps it).
uint32_t ring_start_position();
// The samples from start up to the current write_index, in the order they were stored.
void collect_ring_samples(uint32_t start, std::vector<uint8_t>& out);
