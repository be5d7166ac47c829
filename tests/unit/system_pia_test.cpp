// The system PIA at 0xA7C0-0xA7C3 (video plane, border, keyboard test, one-bit sound)
// and the registers 0xA7E1-0xA7E7, driven through the bus as the processor drives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "machine_fixture.h"

namespace {

using machine_test::drawn_pixel_count;
using machine_test::io;
using machine_test::is_border_pixel;
using machine_test::mark_frame_buffer;
using machine_test::untouched_pixel;

// The tests use two routes to these addresses. mem_write and mem_read go through the bus with its
// side effects, while io reaches the stored byte itself, so a test can prepare or inspect a
// register without setting anything off.
constexpr uint16_t port_a = 0xA7C0;
constexpr uint16_t port_b = 0xA7C1;
constexpr uint16_t control_a = 0xA7C2;
constexpr uint16_t control_b = 0xA7C3;
// Port B writes leave the level at 0x00 or 0x80, so finding 0x33 afterwards shows that nothing set
// the sound.
constexpr uint8_t untouched_level = 0x33;

// As after a snapshot load: data ports selected, direction registers 0x5F and 0x7F.
class SystemPiaFixture : public MachineFixture {
protected:
    void SetUp() override
    {
        MachineFixture::SetUp();
        io(control_a) = 0x04;
        io(control_b) = 0x04;
        // The mask 0x7F lets port B's sound bit 0 and key bits 1-6 through whole. Tests that need
        // another mask set system_ddrb themselves.
        machine.system_ddra = 0x5F;
        machine.system_ddrb = 0x7F;
        set_sound_level(untouched_level);
    }

    // Any key pressed earlier is released first, so exactly one entry of the matrix is down
    // afterwards. The key must be a valid index of key_matrix, as nothing checks it here.
    static void press_only(int key)
    {
        clear_key_matrix();
        key_matrix[key] = 1;
    }

    // The border is the whole of the 8576 border pixels in one palette colour, and the
    // screen area is untouched.
    static void expect_border_painted(int colour_index)
    {
        // Faults are counted and not asserted pixel by pixel, so a wrong frame gives one line of
        // output with the number of bad pixels.
        int border = 0, wrong = 0, screen_drawn = 0;
        for (int i = 0; i < frame_pixels; ++i) {
            uint32_t p = frame_buffer.pixels[i];
            if (is_border_pixel(i)) {
                ++border;
                wrong += p != palette.colours[colour_index];
            } else {
                // This holds only if the frame buffer was marked before the write under test,
                // since pixels from an earlier drawing would be counted here too.
                screen_drawn += p != untouched_pixel;
            }
        }
        EXPECT_EQ(border, 8576);
        EXPECT_EQ(wrong, 0) << "border pixels not in colour " << colour_index;
        EXPECT_EQ(screen_drawn, 0);
    }
};

// ---------------------------------------------------------------------------------
// Bit 2 of a control register chooses the data port or its direction register.

struct PortSelection {
    const char* name;
    uint16_t port;
    uint16_t control;
    uint8_t control_value;
};

// Both values have bit 2 clear. 0xFB is 1111 1011, with every other bit set, so a choice made on
// some other bit would send one of these writes to the wrong register.
const PortSelection direction_selected[] = {
    {"PortAControl00", port_a, control_a, 0x00}, {"PortAControlFB", port_a, control_a, 0xFB},
    {"PortBControl00", port_b, control_b, 0x00}, {"PortBControlFB", port_b, control_b, 0xFB},
};

// The reverse of the table above: 0x04 has bit 2 alone and 0xFF has it among all the others, and
// both must select the data port.
const PortSelection data_selected[] = {
    {"PortAControl04", port_a, control_a, 0x04}, {"PortAControlFF", port_a, control_a, 0xFF},
    {"PortBControl04", port_b, control_b, 0x04}, {"PortBControlFF", port_b, control_b, 0xFF},
};

// Returns the register itself, not a copy, and takes every address other than port_a as port B.
uint8_t& direction_register(uint16_t port) { return port == port_a ? machine.system_ddra : machine.system_ddrb; }

class SystemPiaDirectionRegister : public SystemPiaFixture, public ::testing::WithParamInterface<PortSelection> {};

TEST_P(SystemPiaDirectionRegister, WriteAndReadReachOnlyTheDirectionRegister)
{
    const PortSelection& s = GetParam();
    io(s.control) = s.control_value;
    // The port byte starts at 0x00 so that a 0x55 that went to the data port as well would show.
    io(s.port) = 0x00;

    // As port data 0x55 would have visible effects: on port A bit 0 selects the pixel plane and
    // bits 1-4 give border colour 10, on port B bit 0 turns the sound on. The last three checks
    // would catch each of these.
    mem_write(s.port, 0x55);

    EXPECT_EQ(direction_register(s.port), 0x55);
    // The byte has bit 7 clear, so a read that went through the data port's rule would give 0xD5
    // here.
    EXPECT_EQ(mem_read(s.port), 0x55) << "no bit-7 rule on the direction register";
    EXPECT_EQ(io(s.port), 0x00) << "the port byte is unchanged";
    EXPECT_EQ(machine.video_window, VideoWindow::colour_plane);
    EXPECT_EQ(drawn_pixel_count(), 0);
    EXPECT_EQ(current_sound_level(), untouched_level);
}

INSTANTIATE_TEST_SUITE_P(SystemPia, SystemPiaDirectionRegister, ::testing::ValuesIn(direction_selected),
                         [](const auto& info) { return std::string(info.param.name); });

class SystemPiaDataPort : public SystemPiaFixture, public ::testing::WithParamInterface<PortSelection> {};

TEST_P(SystemPiaDataPort, WriteStoresThePortByteAndLeavesTheDirectionRegister)
{
    const PortSelection& s = GetParam();
    io(s.control) = s.control_value;
    // Taken before the write because the expected value differs by port: 0x5F for A and 0x7F for
    // B.
    uint8_t ddr = direction_register(s.port);

    mem_write(s.port, 0x55);

    EXPECT_EQ(io(s.port), 0x55);
    EXPECT_EQ(direction_register(s.port), ddr);
    // 0x55: bit 0 set (pixel plane, sound on), key 42 released, bit 7 read as 1.
    EXPECT_EQ(mem_read(s.port), 0xD5);
    // Each port must have its own effect and not the other's: A moves the video window and leaves
    // the sound, B sets the sound and leaves the window.
    if (s.port == port_a) {
        EXPECT_EQ(machine.video_window, VideoWindow::pixel_plane);
        EXPECT_EQ(current_sound_level(), untouched_level);
    } else {
        EXPECT_EQ(machine.video_window, VideoWindow::colour_plane);
        EXPECT_EQ(current_sound_level(), 0x80);
    }
}

INSTANTIATE_TEST_SUITE_P(SystemPia, SystemPiaDataPort, ::testing::ValuesIn(data_selected),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Port A writes: bit 0 the video plane at every write, bits 1-4 the border only when
// they change.

struct PortAWrite {
    // The port's byte before the write. Whether the border is repainted depends on how its bits
    // 1-4 compare with those of the new byte.
    uint8_t stored;
    uint8_t written;
    int border;  // palette index painted, or -1 for no repaint
};

// The colour is (written >> 1) & 15, painted when it differs from the same bits of the stored
// byte. 0x12 over 0x10 goes from 8 to 9 and paints 9; 0x1B over 0x9A is 13 both times and paints
// nothing, though bits 0 and 7 change. 0x61 over 0x7F goes from 15 to 0, which shows that colour 0
// is painted like the others.
const PortAWrite port_a_writes[] = {
    {0x00, 0x01, -1}, {0x01, 0x1F, 15}, {0x00, 0x02, 1},  {0x02, 0x00, 0},  {0x10, 0x12, 9},
    {0x1E, 0x1E, -1}, {0x1E, 0x1F, -1}, {0x1E, 0xFE, -1}, {0x00, 0xE0, -1}, {0x7F, 0x61, 0},
    {0x1F, 0x1E, -1}, {0x00, 0x1F, 15}, {0x9A, 0x1B, -1}, {0x02, 0x04, 2},  {0x00, 0x10, 8},
    {0x1E, 0x0E, 7},
};

class SystemPiaPortAWrite : public SystemPiaFixture, public ::testing::WithParamInterface<PortAWrite> {};

TEST_P(SystemPiaPortAWrite, SelectsPlaneAlwaysAndRepaintsBorderOnlyOnAChange)
{
    const PortAWrite& w = GetParam();
    io(port_a) = w.stored;
    // Storing the byte through io does not move the window, so it is set by hand to the plane that
    // the stored bit 0 stands for.
    select_video_window((w.stored & 1) ? VideoWindow::pixel_plane : VideoWindow::colour_plane);
    // The two planes hold different bytes at the same offset, so one bus read at 0x0100 tells
    // which plane is mapped there.
    machine.ram[0x0100] = 0xAA;
    machine.colour_plane[0x0100] = 0x55;
    // Marked last before the write, so that every pixel found drawn afterwards comes from that
    // write.
    mark_frame_buffer();

    mem_write(port_a, w.written);

    bool pixel = w.written & 1;
    EXPECT_EQ(machine.video_window, pixel ? VideoWindow::pixel_plane : VideoWindow::colour_plane);
    EXPECT_EQ(mem_read(0x0100), pixel ? 0xAA : 0x55) << "the bus follows the plane";
    EXPECT_EQ(io(port_a), w.written) << "all eight bits are stored";
    if (w.border < 0) {
        EXPECT_EQ(drawn_pixel_count(), 0);
    } else {
        expect_border_painted(w.border);
    }
}

// GoogleTest needs a distinct name for each case, made of letters and digits. The stored and
// written bytes together give one, so a new row must not repeat a pair.
INSTANTIATE_TEST_SUITE_P(SystemPia, SystemPiaPortAWrite, ::testing::ValuesIn(port_a_writes), [](const auto& info) {
    char name[32];
    std::snprintf(name, sizeof name, "Write%02XOver%02X", info.param.written, info.param.stored);
    return std::string(name);
});

// A port A write masked by the direction register would store or show something else with 0x00:
// colour 0 and the colour plane in place of colour 15 and the pixel plane.
TEST_F(SystemPiaFixture, DirectionRegisterAPlaysNoPartInPortAWrites)
{
    for (uint8_t ddra : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x5F}}) {
        machine.system_ddra = ddra;
        // Without this reset the second pass would write 0x3F over 0x3F, the border bits would not
        // change and no repaint would follow.
        io(port_a) = 0x00;
        select_video_window(VideoWindow::colour_plane);
        mark_frame_buffer();
        mem_write(port_a, 0x3F);
        EXPECT_EQ(io(port_a), 0x3F);
        EXPECT_EQ(machine.video_window, VideoWindow::pixel_plane);
        expect_border_painted(15);
    }
}

// ---------------------------------------------------------------------------------
// Port A reads: bit 7 comes from the setting, bits 0-6 as stored.

struct BitSevenRead {
    int32_t setting;
    uint8_t stored;
    uint8_t expected;
};

// Bit 7 of the stored byte never shows: 0x81 reads as 0x01 with the setting at 0. Any value but
// zero counts as high, as the row with setting 2 checks: 0x15 reads as 0x95.
const BitSevenRead bit_seven_reads[] = {
    {1, 0x01, 0x81}, {0, 0x81, 0x01}, {1, 0xFF, 0xFF}, {0, 0xFF, 0x7F},
    {1, 0x00, 0x80}, {0, 0x7E, 0x7E}, {2, 0x15, 0x95}, {1, 0x80, 0x80},
};

class SystemPiaPortARead : public SystemPiaFixture, public ::testing::WithParamInterface<BitSevenRead> {};

TEST_P(SystemPiaPortARead, BitSevenFollowsTheSetting)
{
    const BitSevenRead& r = GetParam();
    settings.port_a_bit7_high = r.setting;
    io(port_a) = r.stored;
    EXPECT_EQ(mem_read(port_a), r.expected);
    EXPECT_EQ(io(port_a), r.stored) << "a read changes nothing";
}

INSTANTIATE_TEST_SUITE_P(SystemPia, SystemPiaPortARead, ::testing::ValuesIn(bit_seven_reads), [](const auto& info) {
    char name[32];
    std::snprintf(name, sizeof name, "Setting%dStored%02X", info.param.setting, info.param.stored);
    return std::string(name);
});

// ---------------------------------------------------------------------------------
// Port B: the key test. The key number is bits 1-6 of the written byte masked by the
// direction register; bit 7 of the read is 0 while that key is down.

struct KeyTest {
    // The mask for the written byte. A key bit that is clear here counts as 0 in the key number,
    // whatever was written.
    uint8_t ddrb;
    uint8_t written;
    int key;
};

// The key is ((written & ddrb) >> 1) & 63. With mask 0x73, 0x0E becomes 0x02 and so key 1, where
// the whole byte would give key 7. 0xFE gives 63 just as 0x7E does, because bit 7 is no part of
// the number.
const KeyTest key_tests[] = {
    {0x7F, 0x0A, 5},  {0x7F, 0x00, 0},  {0x7F, 0x7E, 63}, {0x7F, 0xFE, 63}, {0x7F, 0x81, 0}, {0x73, 0x0E, 1},
    {0x01, 0x7E, 0},  {0x0F, 0x7F, 7},  {0xFF, 0x64, 50}, {0x3E, 0x7F, 31}, {0x7E, 0x43, 33},
};

class SystemPiaKeyTest : public SystemPiaFixture, public ::testing::WithParamInterface<KeyTest> {};

TEST_P(SystemPiaKeyTest, ReadShowsTheStateOfTheMaskedKeyNumber)
{
    const KeyTest& t = GetParam();
    machine.system_ddrb = t.ddrb;
    mem_write(port_b, t.written);
    // The mask affects the key number but not the bits read back: 0x0E written under mask 0x73
    // still reads as 0x0E in the low seven bits.
    uint8_t low_bits = t.written & 0x7F;

    // The key alone down, and below it every key but this one, together show that bit 7 depends on
    // this entry and on no other.
    press_only(t.key);
    EXPECT_EQ(mem_read(port_b), low_bits) << "key " << t.key << " down";

    // Every other key down, this one up.
    for (int k = 0; k < key_matrix_size; ++k)
        key_matrix[k] = k != t.key;
    EXPECT_EQ(mem_read(port_b), low_bits | 0x80) << "key " << t.key << " up";
    EXPECT_EQ(io(port_b), t.written) << "reads change nothing";
}

INSTANTIATE_TEST_SUITE_P(SystemPia, SystemPiaKeyTest, ::testing::ValuesIn(key_tests), [](const auto& info) {
    char name[32];
    std::snprintf(name, sizeof name, "Mask%02XWrite%02X", info.param.ddrb, info.param.written);
    return std::string(name);
});

// Runs all 4096 pairs of selected and pressed key, under the fixture's mask 0x7F, which passes all
// six number bits. ASSERT stops at the first wrong pair, so a broken key number does not print
// thousands of failures.
TEST_F(SystemPiaFixture, EachOfThe64KeyNumbersTestsItsOwnKey)
{
    for (int selected = 0; selected < 64; ++selected) {
        mem_write(port_b, selected << 1);
        for (int down = 0; down < 64; ++down) {
            press_only(down);
            bool reads_pressed = (mem_read(port_b) & 0x80) == 0;
            ASSERT_EQ(reads_pressed, down == selected) << "key number " << selected << ", key down " << down;
        }
    }
}

// Only the entries from 64 up are down, so any read with bit 7 clear would mean that a key number
// had left the range 0-63.
TEST_F(SystemPiaFixture, KeyTestNeverReachesTheJoystickEntries)
{
    for (int k = 64; k < key_matrix_size; ++k)
        key_matrix[k] = 1;
    // The full mask lets bit 7 of the written byte through. If it were kept in the number, 0x80
    // would give 64, the first entry past the keys.
    machine.system_ddrb = 0xFF;
    for (int value = 0; value < 256; ++value) {
        mem_write(port_b, value);
        ASSERT_EQ(mem_read(port_b) & 0x80, 0x80) << "written " << value;
    }
}

// The port is written once and only the matrix changes between the reads, so a key state latched
// by the write would fail the second check.
TEST_F(SystemPiaFixture, KeyStateIsTakenAtReadTime)
{
    mem_write(port_b, 0x0A);
    EXPECT_EQ(mem_read(port_b), 0x8A);
    key_event(0x15, 1);  // Y: MO5 key 5
    EXPECT_EQ(mem_read(port_b), 0x0A);
    key_event(0x15, 0);
    EXPECT_EQ(mem_read(port_b), 0x8A);
}

// ---------------------------------------------------------------------------------
// Port B: the one-bit sound output, masked by the direction register.

struct SoundWrite {
    uint8_t ddrb;
    uint8_t written;
    uint8_t level;
};

// The level is 0x80 when bit 0 is set in both the written byte and the mask, otherwise 0x00. 0xFF
// under mask 0xFE is therefore silent, and 0xFF under mask 0x01 is on.
const SoundWrite sound_writes[] = {
    {0x7E, 0x01, 0x00}, {0x7F, 0x01, 0x80}, {0x7F, 0x00, 0x00}, {0x01, 0xFF, 0x80},
    {0x7F, 0xFE, 0x00}, {0xFE, 0xFF, 0x00}, {0xFF, 0x81, 0x80}, {0x7F, 0x0B, 0x80},
};

class SystemPiaSound : public SystemPiaFixture, public ::testing::WithParamInterface<SoundWrite> {};

// The level starts at 0x33, so the rows that expect 0x00 also prove that a silent write sets the
// level and does not merely leave it.
TEST_P(SystemPiaSound, BitZeroMaskedByDirectionRegisterSetsTheLevel)
{
    const SoundWrite& s = GetParam();
    machine.system_ddrb = s.ddrb;
    mem_write(port_b, s.written);
    EXPECT_EQ(current_sound_level(), s.level);
    EXPECT_EQ(io(port_b), s.written);
    EXPECT_EQ(machine.system_ddrb, s.ddrb);
}

INSTANTIATE_TEST_SUITE_P(SystemPia, SystemPiaSound, ::testing::ValuesIn(sound_writes), [](const auto& info) {
    char name[32];
    std::snprintf(name, sizeof name, "Mask%02XWrite%02X", info.param.ddrb, info.param.written);
    return std::string(name);
});

// Both bytes have bit 0 set, which on port B would give level 0x80 under the fixture's mask.
TEST_F(SystemPiaFixture, PortAWritesLeaveTheSoundLevel)
{
    mem_write(port_a, 0x01);
    mem_write(port_a, 0xFF);
    EXPECT_EQ(current_sound_level(), untouched_level);
}

// ---------------------------------------------------------------------------------
// Control registers and the plain registers 0xA7E1-0xA7E3.

TEST_F(SystemPiaFixture, ControlRegistersStoreAllBitsAndOnlyBReadsWithBitSeven)
{
    // Control B reads as written | 0x80, so 0x3B gives 0xBB; control A reads back just as written.
    const struct {
        uint16_t address;
        uint8_t written;
        uint8_t read;
    } cases[] = {
        {control_b, 0x04, 0x84}, {control_b, 0x00, 0x80}, {control_b, 0x84, 0x84}, {control_b, 0x3B, 0xBB},
        {control_a, 0x04, 0x04}, {control_a, 0x3B, 0x3B}, {control_a, 0x80, 0x80}, {control_a, 0x00, 0x00},
    };
    for (const auto& c : cases) {
        mem_write(c.address, c.written);
        // The stored byte is checked apart from the read one: for control B, bit 7 is added on
        // reading and is not kept in the register.
        EXPECT_EQ(io(c.address), c.written) << std::hex << c.address << " written " << int(c.written);
        EXPECT_EQ(mem_read(c.address), c.read) << std::hex << c.address << " written " << int(c.written);
    }
}

TEST_F(SystemPiaFixture, PlainRegistersStoreTheirByteAndA7E3KeepsBitSeven)
{
    // Here one column serves for both the stored and the read byte. 0xA7E3 takes its bit 7 at the
    // write, so 0x21 is stored as 0xA1, unlike control B, which adds it on reading.
    const struct {
        uint16_t address;
        uint8_t written;
        uint8_t stored;
    } cases[] = {
        {0xA7E1, 0x00, 0x00}, {0xA7E1, 0xFF, 0xFF}, {0xA7E1, 0x80, 0x80}, {0xA7E2, 0x5A, 0x5A}, {0xA7E2, 0x00, 0x00},
        {0xA7E3, 0x00, 0x80}, {0xA7E3, 0x7F, 0xFF}, {0xA7E3, 0x80, 0x80}, {0xA7E3, 0x21, 0xA1},
    };
    for (const auto& c : cases) {
        mem_write(c.address, c.written);
        EXPECT_EQ(io(c.address), c.stored) << std::hex << c.address << " written " << int(c.written);
        EXPECT_EQ(mem_read(c.address), c.stored) << std::hex << c.address << " written " << int(c.written);
    }
}

// ---------------------------------------------------------------------------------
// The timing register 0xA7E7: bit 7 set from the 2400th instruction of the frame on,
// bit 5 cleared before it.

struct TimingRead {
    uint8_t stored;
    int32_t count;
    uint8_t expected;
};

// The pairs at 2399 and 2400 fix the boundary: 0x20 reads as 0x00 just before it and as 0xA0 from
// it on. A stored bit 7 is not cleared early in the frame, so 0x80 at count 0 still reads as 0x80.
const TimingRead timing_reads[] = {
    {0x20, 2399, 0x00}, {0x20, 2400, 0xA0}, {0xFF, 2399, 0xDF}, {0xFF, 2400, 0xFF}, {0x00, 2400, 0x80},
    {0x80, 0, 0x80},    {0xA5, 5746, 0xA5}, {0x7F, 2400, 0xFF}, {0x7F, 1, 0x5F},    {0x25, 2401, 0xA5},
};

class SystemPiaTiming : public SystemPiaFixture, public ::testing::WithParamInterface<TimingRead> {};

TEST_P(SystemPiaTiming, ReadDependsOnTheInstructionCount)
{
    const TimingRead& t = GetParam();
    // Placed directly because the register ignores writes from the bus.
    io(0xA7E7) = t.stored;
    instruction_count = t.count;
    EXPECT_EQ(mem_read(0xA7E7), t.expected);
    // The two bits are worked out for the value returned; the stored byte must stay as it was, or
    // later reads in the frame would start from a changed one.
    EXPECT_EQ(io(0xA7E7), t.stored);
}

INSTANTIATE_TEST_SUITE_P(SystemPia, SystemPiaTiming, ::testing::ValuesIn(timing_reads), [](const auto& info) {
    char name[32];
    std::snprintf(name, sizeof name, "Stored%02XAt%d", info.param.stored, info.param.count);
    return std::string(name);
});

TEST_F(SystemPiaFixture, TimingRegisterIgnoresWrites)
{
    // The starting value differs from all three written ones, so any write that got through would
    // show.
    io(0xA7E7) = 0x20;
    for (int value : {0x00, 0xFF, 0x80})
        mem_write(0xA7E7, value);
    EXPECT_EQ(io(0xA7E7), 0x20);
}

}  // namespace
