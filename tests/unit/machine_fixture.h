// Shared set-up for the machine-side tests (bus, I/O registers, keyboard, frame
// buffer): an empty machine with the map rebuilt, default settings, the palette built,
// no key down, and a frame buffer filled with a marker so that every drawn pixel shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "base/settings.h"
#include "base/shared_state.h"
#include "machine/keyboard.h"
#include "machine/memory.h"
#include "test_reset.h"
#include "video/frame_buffer.h"

namespace machine_test {

// Never a palette colour: bits 24-31 of a palette word are always zero.
constexpr uint32_t untouched_pixel = 0xDEADBEEF;

// The stored byte of an I/O register, kept in the I/O page image.
inline uint8_t& io(uint16_t address) { return io_stored(address); }

inline void mark_frame_buffer()
{
    std::fill(std::begin(frame_buffer.pixels), std::end(frame_buffer.pixels), untouched_pixel);
}

inline int drawn_pixel_count()
{
    return static_cast<int>(std::count_if(std::begin(frame_buffer.pixels), std::end(frame_buffer.pixels),
                                          [](uint32_t p) { return p != untouched_pixel; }));
}

inline bool is_border_pixel(int index)
{
    int row = index / frame_width;
    int column = index % frame_width;
    return row < 8 || row >= 208 || column < 8 || column >= 328;
}

inline void reset_machine_state()
{
    reset_for_test();
    build_palette();
    mark_frame_buffer();
}

// A copy of the whole machine record, to show that an access changed nothing, or
// exactly one byte.
struct MachineCopy {
    std::unique_ptr<MachineMemory> copy = std::make_unique<MachineMemory>();
    MachineMemory& saved = *copy;
    void take() { std::memcpy(&saved, &machine, sizeof machine); }
    bool unchanged() const { return std::memcmp(&saved, &machine, sizeof machine) == 0; }
    // Number of bytes of the record that differ from the copy.
    int changed_bytes() const
    {
        const auto* a = reinterpret_cast<const uint8_t*>(&saved);
        const auto* b = reinterpret_cast<const uint8_t*>(&machine);
        int n = 0;
        for (size_t i = 0; i < sizeof machine; ++i)
            n += a[i] != b[i];
        return n;
    }
};

}  // namespace machine_test

class MachineFixture : public ::testing::Test {
protected:
    void SetUp() override { machine_test::reset_machine_state(); }
    // Leave no changed setting or held key to the tests that follow.
    void TearDown() override
    {
        apply_default_settings();
        clear_key_matrix();
    }
};
