#include "sample_capture.h"

#include "base/shared_state.h"

uint32_t ring_start_position()
{
    uint32_t index = sample_ring.write_index.load(std::memory_order_relaxed);
    return index >= sample_ring_size ? 0 : index;
}

void collect_ring_samples(uint32_t start, std::vector<uint8_t>& out)
{
    // end is 1..8192: the runner wraps only before its next store.
    uint32_t end = sample_ring.write_index.load(std::memory_order_relaxed);
    out.clear();
    if (end > sample_ring_size)
        return;  // moved by someone else: nothing that can be trusted
    uint32_t count = end >= start ? end - start : sample_ring_size - start + end;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(load_sample((start + i) % sample_ring_size));
}
