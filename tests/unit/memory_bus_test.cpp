// The MO5 bus: page dispatch, the video window and its redraws, address and word
// wrap-around, the cartridge bank register with its bank-switch reads, the page map's
// agreement with the selections, and the read-only rule of the I/O page.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <tuple>

#include "cpu/cpu_state.h"
#include "cpu/step.h"
#include "machine_fixture.h"

namespace {

using machine_test::drawn_pixel_count;
using machine_test::io;
using machine_test::mark_frame_buffer;
using machine_test::MachineCopy;

// The memories of MachineMemory an address can land in.
enum class Region { none, colour_plane, ram, io_page, internal_b000, rom, cart_banks };

// Turns a table's Region into the array to compare with. Region::none gives a null pointer, so a
// caller must check for it before indexing, as the write test does. With no default label, a
// compiler that checks enum switches can report a new Region that has no case.
uint8_t* region_base(Region region)
{
    switch (region) {
    case Region::colour_plane: return machine.colour_plane;
    case Region::ram: return machine.ram;
    case Region::io_page: return machine.io_page;
    case Region::internal_b000: return machine.internal_b000_area;
    case Region::rom: return machine.rom;
    case Region::cart_banks: return machine.cart_banks;
    case Region::none: break;
    }
    return nullptr;
}

// The extra banks have the enum values 4 to 7 and lie one after another in cart_banks: bank6 gives
// (6 - 4) * 0x4000 = 0x8000. Must not be called with the internal bank, which has no place in that
// array.
int bank_offset(CartBank bank) { return (static_cast<int>(bank) - 4) * cart_bank_size; }

// Every memory gets its own address-dependent pattern, so that a byte read from the
// wrong memory or the wrong index shows.
void fill_patterned()
{
    // Neighbouring bytes differ by 31. The i >> 8 term separates offsets a whole page apart, where
    // i * 31 repeats modulo 256: 0x1000 further adds 16 * 7 = 112. The seed shifts each memory by
    // a multiple of 101, so equal offsets in two memories hold different bytes.
    auto fill = [](uint8_t* p, size_t n, unsigned seed) {
        for (size_t i = 0; i < n; ++i)
            p[i] = static_cast<uint8_t>(i * 31 + (i >> 8) * 7 + seed * 101);
    };
    fill(machine.colour_plane, sizeof machine.colour_plane, 1);
    fill(machine.ram, sizeof machine.ram, 2);
    // The pattern also covers the stored I/O registers, so a test that needs a known bank register
    // or PIA control value must store it after the fill.
    fill(machine.io_page, sizeof machine.io_page, 3);
    fill(machine.internal_b000_area, sizeof machine.internal_b000_area, 4);
    fill(machine.rom, sizeof machine.rom, 5);
    fill(machine.cart_banks, sizeof machine.cart_banks, 6);
}

// The two map selections and the stored bank register, set the way the loader sets
// them, then the map rebuilt.
struct Selection {
    // Window, bank and register are separate fields so that a selection can hold a state that no
    // register write produces. The internal bank with register 0x0C is one: writing 0x0C would
    // select bank 4, but a loaded snapshot can hold this pair.
    VideoWindow window;
    CartBank bank;
    uint8_t bank_register;
};

// Stores the register byte through io() and not through mem_write, which would reselect the bank
// and keep the old high nibble. The page map is derived from these values, so bus_remap has to
// come last.
void apply(const Selection& s)
{
    machine.video_window = s.window;
    machine.cart_bank = s.bank;
    io(cart_bank_register) = s.bank_register;
    bus_remap();
}

constexpr VideoWindow colour = VideoWindow::colour_plane;
constexpr VideoWindow pixel = VideoWindow::pixel_plane;
constexpr CartBank internal = CartBank::internal;
constexpr CartBank bank4 = CartBank::bank4;
constexpr CartBank bank5 = CartBank::bank5;
constexpr CartBank bank6 = CartBank::bank6;
constexpr CartBank bank7 = CartBank::bank7;

// Base of the bus tests: after SetUp the machine holds the patterns, and the frame buffer still
// carries the marker, because the fill writes the arrays directly and draws nothing.
class BusFixture : public MachineFixture {
protected:
    void SetUp() override
    {
        // The base class must run first, since its reset would undo the patterns. The remap
        // follows the fill because the fill changes the stored bank register.
        MachineFixture::SetUp();
        fill_patterned();
        bus_remap();
    }
};

// ---------------------------------------------------------------------------------
// Page dispatch, reads: every address of a range against the memory behind it, as a
// byte and as a word.

struct ReadRange {
    const char* name;
    Selection selection;
    // Both ends belong to the range, and last may be 0xFFFF.
    uint16_t first, last;
    Region region;
    // Index in the region of the byte that address first shows. The monitor at 0xF000 has 0x3000,
    // because rom begins with the byte seen at 0xC000.
    int first_index;
};

// All selections have bit 4 of the bank register clear, so walking over 0xBFFC-0xBFFF does not
// switch banks. The I/O registers 0xA7C0-0xA7E7 are left out, as several of them compute the value
// they return.
const ReadRange read_ranges[] = {
    {"ColourPlaneAtVideoWindow", {colour, internal, 0x00}, 0x0000, 0x1FFF, Region::colour_plane, 0},
    {"PixelPlaneAtVideoWindow", {pixel, internal, 0x00}, 0x0000, 0x1FFF, Region::ram, 0},
    {"RamPages2To9", {colour, internal, 0x00}, 0x2000, 0x9FFF, Region::ram, 0x2000},
    {"RamWithPixelPlaneAndBank6", {pixel, bank6, 0x0E}, 0x2000, 0x9FFF, Region::ram, 0x2000},
    {"IoPageBelowRegisters", {colour, internal, 0x00}, 0xA000, 0xA7BF, Region::io_page, 0},
    {"IoPageAboveRegisters", {colour, internal, 0x00}, 0xA7E8, 0xAFFF, Region::io_page, 0x7E8},
    {"InternalB000Area", {colour, internal, 0x00}, 0xB000, 0xBFFF, Region::internal_b000, 0},
    {"InternalRomWindow", {colour, internal, 0x00}, 0xC000, 0xEFFF, Region::rom, 0},
    {"InternalWritableB000Area", {colour, internal, 0x0C}, 0xB000, 0xBFFF, Region::internal_b000, 0},
    {"InternalWritableRomWindow", {colour, internal, 0x0C}, 0xC000, 0xEFFF, Region::rom, 0},
    {"MonitorWithInternalBank", {colour, internal, 0x00}, 0xF000, 0xFFFF, Region::rom, 0x3000},
    {"Bank4Window", {colour, bank4, 0x04}, 0xB000, 0xEFFF, Region::cart_banks, 0 * cart_bank_size},
    {"Bank5Window", {colour, bank5, 0x0D}, 0xB000, 0xEFFF, Region::cart_banks, 1 * cart_bank_size},
    {"Bank6Window", {colour, bank6, 0x06}, 0xB000, 0xEFFF, Region::cart_banks, 2 * cart_bank_size},
    {"Bank7Window", {colour, bank7, 0x0F}, 0xB000, 0xEFFF, Region::cart_banks, 3 * cart_bank_size},
    {"MonitorWithBank5", {colour, bank5, 0x05}, 0xF000, 0xFFFF, Region::rom, 0x3000},
    {"MonitorWithBank7Writable", {pixel, bank7, 0x0F}, 0xF000, 0xFFFF, Region::rom, 0x3000},
};

// One instance per row of read_ranges; each starts from a freshly patterned machine and applies
// the row's selection itself.
class BusPageReads : public BusFixture, public ::testing::WithParamInterface<ReadRange> {};

TEST_P(BusPageReads, EveryAddressReadsItsMemoryAsByteAndWord)
{
    const ReadRange& range = GetParam();
    apply(range.selection);
    const uint8_t* base = region_base(range.region) + range.first_index;

    int byte_mismatches = 0;
    int word_mismatches = 0;
    // The counter is 32 bits wide because a uint16_t could never exceed 0xFFFF, and the ranges
    // that end there would loop forever.
    for (uint32_t a = range.first; a <= range.last; ++a) {
        uint32_t i = a - range.first;
        // The counter goes up on each mismatch, but only the first one adds a message. A wrongly
        // mapped page then gives one address and a total instead of thousands of failures.
        if (mem_read(a) != base[i] && byte_mismatches++ == 0)
            ADD_FAILURE() << "first byte mismatch at " << std::hex << a;
        // Words stop one address before the end: the low byte of the word at last belongs to the
        // next range, possibly in another memory.
        if (a < range.last) {
            uint16_t expected = static_cast<uint16_t>((base[i] << 8) | base[i + 1]);
            if (mem_read_word(a) != expected && word_mismatches++ == 0)
                ADD_FAILURE() << "first word mismatch at " << std::hex << a;
        }
    }
    EXPECT_EQ(byte_mismatches, 0);
    EXPECT_EQ(word_mismatches, 0);
    EXPECT_EQ(machine.cart_bank, range.selection.bank) << "a plain read switched the bank";
}

INSTANTIATE_TEST_SUITE_P(BusAllPages, BusPageReads, ::testing::ValuesIn(read_ranges),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Page dispatch, writes: a store changes exactly its one byte, or nothing at all on a
// read-only page.

struct WriteCase {
    const char* name;
    Selection selection;
    uint16_t address;
    Region region;  // none: the store is dropped
    // Index of the changed byte within region; not used when region is none.
    int index;
};

// The window at 0xB000-0xEFFF takes stores only when bits 2 and 3 of the register are both set:
// 0x0C does, 0x08 and 0x04 do not. The monitor drops them under each of these selections, even
// with bank 7 writable.
const WriteCase write_cases[] = {
    {"ColourPlaneFirst", {colour, internal, 0x00}, 0x0000, Region::colour_plane, 0x0000},
    {"ColourPlanePage1", {colour, internal, 0x00}, 0x1000, Region::colour_plane, 0x1000},
    {"ColourPlaneLast", {colour, internal, 0x00}, 0x1FFF, Region::colour_plane, 0x1FFF},
    {"PixelPlaneFirst", {pixel, internal, 0x00}, 0x0000, Region::ram, 0x0000},
    {"PixelPlaneLast", {pixel, internal, 0x00}, 0x1FFF, Region::ram, 0x1FFF},
    {"RamFirst", {colour, internal, 0x00}, 0x2000, Region::ram, 0x2000},
    {"RamMiddle", {pixel, bank5, 0x05}, 0x5A5A, Region::ram, 0x5A5A},
    {"RamLast", {colour, internal, 0x00}, 0x9FFF, Region::ram, 0x9FFF},
    {"IoPageFirst", {colour, internal, 0x00}, 0xA000, Region::none, 0},
    {"IoPageLast", {colour, internal, 0x00}, 0xAFFF, Region::none, 0},
    {"InternalB000ReadOnly", {colour, internal, 0x00}, 0xB000, Region::none, 0},
    {"InternalRomReadOnly", {colour, internal, 0x03}, 0xC000, Region::none, 0},
    {"InternalRomReadOnlyBit3Only", {colour, internal, 0x08}, 0xEFFF, Region::none, 0},
    {"InternalWritableB000First", {colour, internal, 0x0C}, 0xB000, Region::internal_b000, 0x000},
    {"InternalWritableB000Last", {colour, internal, 0x0C}, 0xBFFF, Region::internal_b000, 0xFFF},
    {"InternalWritableRomFirst", {colour, internal, 0x0C}, 0xC000, Region::rom, 0x0000},
    {"InternalWritableRomLast", {colour, internal, 0x0C}, 0xEFFF, Region::rom, 0x2FFF},
    {"InternalWritableMonitor", {colour, internal, 0x0C}, 0xF000, Region::none, 0},
    {"Bank4ReadOnly", {colour, bank4, 0x04}, 0xB000, Region::none, 0},
    {"Bank7ReadOnly", {colour, bank7, 0x07}, 0xEFFF, Region::none, 0},
    {"Bank4WritableFirst", {colour, bank4, 0x0C}, 0xB000, Region::cart_banks, 0 * cart_bank_size},
    {"Bank5WritableC000", {colour, bank5, 0x0D}, 0xC000, Region::cart_banks, 1 * cart_bank_size + 0x1000},
    {"Bank6WritableD123", {colour, bank6, 0x0E}, 0xD123, Region::cart_banks, 2 * cart_bank_size + 0x2123},
    {"Bank7WritableLast", {colour, bank7, 0x0F}, 0xEFFF, Region::cart_banks, 4 * cart_bank_size - 1},
    {"MonitorFirstWithBank7Writable", {colour, bank7, 0x0F}, 0xF000, Region::none, 0},
    {"MonitorLastWithBank7Writable", {colour, bank7, 0x0F}, 0xFFFF, Region::none, 0},
    {"MonitorWithInternalBank", {colour, internal, 0x00}, 0xFFFE, Region::none, 0},
};

class BusPageWrites : public BusFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(BusPageWrites, StoreChangesExactlyItsByteOrNothing)
{
    const WriteCase& c = GetParam();
    apply(c.selection);
    MachineCopy before;
    before.take();
    // The complement differs from the old byte in every bit, so a store that gets through must
    // change the record. A fixed value could equal the pattern byte and hide it.
    uint8_t value = static_cast<uint8_t>(~mem_read(c.address));

    mem_write(c.address, value);

    if (c.region == Region::none) {
        EXPECT_TRUE(before.unchanged()) << "a store into a read-only page changed the machine";
    } else {
        EXPECT_EQ(region_base(c.region)[c.index], value);
        // With the check before it, this shows that the expected byte is the one that changed and
        // that no other memory received a copy.
        EXPECT_EQ(before.changed_bytes(), 1);
        EXPECT_EQ(mem_read(c.address), value) << "the stored byte does not read back";
    }
}

INSTANTIATE_TEST_SUITE_P(BusAllPages, BusPageWrites, ::testing::ValuesIn(write_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Unsigned results, big-endian words, address reduction and wrap-around.

// Read as int, so that a byte or word that comes back sign-extended shows.
TEST_F(BusFixture, ByteReadsGiveTheStoredByteUnsigned)
{
    for (uint8_t stored : {0x00, 0x01, 0x7F, 0x80, 0xC3, 0xFF}) {
        // Written straight into the array, so the read path is tested without relying on
        // mem_write. A result passed through a signed byte would turn 0x80 into -128.
        machine.ram[0x4000] = stored;
        EXPECT_EQ(static_cast<int>(mem_read(0x4000)), stored) << "byte " << int(stored);
    }
}

TEST_F(BusFixture, WordReadsAreUnsignedBigEndianOnEitherSideOfAPageEnd)
{
    const struct {
        uint8_t high, low;
        int expected;
    } cases[] = {{0x12, 0x34, 0x1234}, {0x7F, 0xFF, 0x7FFF}, {0x80, 0x00, 0x8000}, {0xFF, 0xFE, 0xFFFE}, {0x00, 0x80, 0x80}};
    // 0x4000: inside a page; 0x4FFF: the two bytes lie in different pages.
    for (uint16_t address : {uint16_t{0x4000}, uint16_t{0x4FFF}}) {
        // At 0x4FFF the low byte comes from 0x5000, in the next page. The pair 0xFF, 0xFE would
        // come back as -2 if the word were sign-extended.
        for (const auto& c : cases) {
            machine.ram[address] = c.high;
            machine.ram[address + 1] = c.low;
            EXPECT_EQ(static_cast<int>(mem_read_word(address)), c.expected)
                << std::hex << "at " << address << " bytes " << int(c.high) << " " << int(c.low);
        }
    }
}

// Combines a sign risk with a page crossing: 0x3FFF and 0x4000 lie in pages 3 and 4. If the low
// byte 0x80 were sign-extended before being joined to 0x11, the word would be 0xFF80 and not
// 0x1180.
TEST_F(BusFixture, StoredByte0x80ReadsBackAndAsLowByteOfTheWordBefore)
{
    machine.ram[0x3FFF] = 0x11;
    mem_write(0x4000, 0x80);
    EXPECT_EQ(static_cast<int>(mem_read(0x4000)), 0x80);
    EXPECT_EQ(mem_read_word(0x3FFF), 0x1180);
}

TEST_F(BusFixture, WordWritesAreBigEndianAndUseOnlyTheLow16BitsOfTheValue)
{
    // The upper half 0xABCD must vanish, leaving 0x12 at the lower address and 0x34 after it. The
    // byte store below likewise keeps 0xAB of 0x1AB.
    mem_write_word(0x6000, 0xABCD1234u);
    EXPECT_EQ(machine.ram[0x6000], 0x12);
    EXPECT_EQ(machine.ram[0x6001], 0x34);
    mem_write(0x6002, 0x1ABu);
    EXPECT_EQ(machine.ram[0x6002], 0xAB);
}

TEST_F(BusFixture, AddressArgumentsAboveFFFFActAsTheirLow16Bits)
{
    const struct {
        uint32_t argument;
        uint16_t address;
    } cases[] = {{0x10000, 0x0000},     {0x14000, 0x4000},     {0x1FFFF, 0xFFFF},    {0xFFFF4321u, 0x4321},
                 {0x7FFFA123, 0xA123}, {0x2C123, 0xC123},     {0x1BFF0, 0xBFF0},    {0x80009FFFu, 0x9FFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "argument " << c.argument);
        // Both sides go through the bus, so this compares the argument with its reduced address,
        // for example 0x2C123 with 0xC123. What those addresses show is covered by the page tests.
        EXPECT_EQ(mem_read(c.argument), mem_read(c.address));
        EXPECT_EQ(mem_read_word(c.argument), mem_read_word(c.address));
    }

    MachineCopy before;
    before.take();
    mem_write(0x12345, 0x5A);
    EXPECT_EQ(machine.ram[0x2345], 0x5A);
    mem_write(0xFFFF9FFFu, 0xA5);
    EXPECT_EQ(machine.ram[0x9FFF], 0xA5);
    // The count also depends on the fill: ram[0x2345] held 0x1A and ram[0x9FFF] held 0x04, so both
    // stores change a byte. Another pattern that happened to hold 0x5A or 0xA5 there would lower
    // it.
    EXPECT_EQ(before.changed_bytes(), 2);

    // Into the video window, with its redraw; into the monitor, dropped.
    mem_write(0x10005, 0x3C);
    EXPECT_EQ(machine.colour_plane[5], 0x3C);
    // The frame buffer still has its marker from SetUp, and the two RAM stores above draw nothing,
    // so these eight pixels come from the store at 0x0005.
    EXPECT_EQ(drawn_pixel_count(), 8);
    before.take();
    mem_write(0x1F000, 0x00);
    // 0x3FFFE reduces to 0xFFFE, so both bytes fall into the monitor and the word does not wrap
    // round to 0x0000.
    mem_write_word(0x3FFFE, 0x0000);
    EXPECT_TRUE(before.unchanged());
}

// The address of the low byte wraps to 16 bits, so that byte comes from whichever plane the video
// window shows. The check is repeated after switching to the pixel plane to show that the wrapped
// byte follows the selection.
TEST_F(BusFixture, WordReadAtFFFFTakesItsLowByteFrom0000)
{
    machine.rom[0x3FFF] = 0xE1;
    machine.colour_plane[0] = 0x5B;
    EXPECT_EQ(mem_read_word(0xFFFF), 0xE15B);
    EXPECT_EQ(mem_read_word(0x1FFFF), 0xE15B);
    select_video_window(pixel);
    machine.ram[0] = 0x6C;
    EXPECT_EQ(mem_read_word(0xFFFF), 0xE16C);
}

// The two bytes of a word are judged separately: the read-only monitor drops the high byte, which
// must not stop the low byte from reaching the video window.
TEST_F(BusFixture, WordWriteAtFFFFDropsTheHighByteAndStoresTheLowByteAt0000)
{
    uint8_t monitor = machine.rom[0x3FFF];
    mem_write_word(0xFFFF, 0x1234);
    EXPECT_EQ(machine.rom[0x3FFF], monitor);
    EXPECT_EQ(machine.colour_plane[0], 0x34);
    EXPECT_EQ(drawn_pixel_count(), 8) << "the store at 0x0000 redraws position 0";
}

// A word at a page's last byte is the two bytes the bus gives one by one, whether or not
// the next page follows it in the machine's memory: under the pixel plane 0x1000-0x2FFF
// is one block of RAM, under the colour plane it is not.
TEST_F(BusFixture, WordsAtEveryPageEndAreTheirTwoBytes)
{
    // Both planes, read-only and writable windows, internal and extra banks. Bit 4 is clear in all
    // four, so the reads at 0xBFFF do not switch banks between the two halves of a comparison.
    const Selection selections[] = {
        {colour, internal, 0x00}, {pixel, internal, 0x0C}, {colour, bank5, 0x0D}, {pixel, bank7, 0x07}};
    MachineCopy by_words;
    MachineCopy start;
    for (const Selection& selection : selections) {
        for (uint32_t page = 0; page < 16; ++page) {
            const uint16_t address = static_cast<uint16_t>(page * 4096 + 0xFFF);
            SCOPED_TRACE(testing::Message() << std::hex << "word at " << address << ", bank register "
                                            << int(selection.bank_register) << ", pixel plane "
                                            << (selection.window == pixel));
            apply(selection);
            // Page 15 is the reason for the cast: the byte after 0xFFFF is the one at 0x0000.
            const uint16_t next = static_cast<uint16_t>(address + 1);
            EXPECT_EQ(mem_read_word(address), (mem_read(address) << 8) | mem_read(next));

            // Does the same store twice from one starting state, first as a word and then as two
            // bytes, and compares the resulting records. The record must be put back in between,
            // or the byte stores would only repeat what the word store had left.
            start.take();
            mem_write_word(address, 0xA55A);
            by_words.take();
            std::memcpy(&machine, &start.saved, sizeof machine);
            // Copying the record back goes past the register writes that keep the page map in
            // step, so the map is rebuilt from the restored selections.
            bus_remap();
            mem_write(address, 0xA5);
            mem_write(next, 0x5A);
            EXPECT_EQ(std::memcmp(&machine, &by_words.saved, sizeof machine), 0) << "the stores differ";
        }
    }
}

// The word straddles pages 1 and 2: its high byte goes to the selected video plane and its low
// byte to RAM. Position 0x1FFF is 8191, beyond the 8000 displayed positions.
TEST_F(BusFixture, WordWriteAt1FFFSplitsBetweenVideoPlaneAndRam)
{
    mem_write_word(0x1FFF, 0x1234);
    EXPECT_EQ(machine.colour_plane[0x1FFF], 0x12);
    EXPECT_EQ(machine.ram[0x2000], 0x34);
    EXPECT_EQ(drawn_pixel_count(), 0) << "position 0x1FFF is not displayed";
}

// ---------------------------------------------------------------------------------
// Video window: stores redraw their position from both planes.

struct RedrawCase {
    uint16_t address;
    int first_pixel;  // column 8 + 8 * (address mod 40) of row 8 + address div 40
};

// Rows are 336 pixels wide. Address 4095 is row 8 + 102 = 110 and column 8 + 8 * 15, pixel 37088;
// 4096 continues at 37096 in the same row, although it lies in the next bus page. The other
// entries are the ends of the first line, the start of the second and the last displayed position.
const RedrawCase redraw_cases[] = {{0, 2696}, {1, 2704}, {39, 3008}, {40, 3032}, {4095, 36960 + 8 + 8 * 15},
                                   {4096, 37096}, {7999, 69872}};

// Each test runs for all positions in redraw_cases and counts exactly eight pixels, so a redraw of
// a neighbouring position fails as well.
class BusVideoRedraw : public BusFixture, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(BusVideoRedraw, StoreThroughPixelPlaneRedrawsWithStoredColours)
{
    const RedrawCase c = GetParam();
    select_video_window(pixel);
    // Set directly in the array, which draws nothing; the frame buffer is marked afterwards, so
    // what shows comes from the bus store alone.
    machine.colour_plane[c.address] = 0x71;  // white on red
    mark_frame_buffer();

    mem_write(c.address, 0xF0);

    EXPECT_EQ(machine.ram[c.address], 0xF0);
    EXPECT_EQ(drawn_pixel_count(), 8);
    // Bits are drawn from the left, bit 7 first. 0xF0 sets the first four pixels, which take the
    // high nibble 7 of the colour byte; the other four take the low nibble 1.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(frame_buffer.pixels[c.first_pixel + k], palette.colours[k < 4 ? 7 : 1]) << "pixel " << k;
}

// The mirror of the test above: the new colour byte is combined with the pixel byte already in
// RAM, so the expected eight pixels are the same.
TEST_P(BusVideoRedraw, StoreThroughColourPlaneRedrawsWithStoredPixels)
{
    const RedrawCase c = GetParam();
    select_video_window(colour);
    machine.ram[c.address] = 0xF0;
    mark_frame_buffer();

    mem_write(c.address, 0x71);

    EXPECT_EQ(machine.colour_plane[c.address], 0x71);
    EXPECT_EQ(drawn_pixel_count(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(frame_buffer.pixels[c.first_pixel + k], palette.colours[k < 4 ? 7 : 1]) << "pixel " << k;
}

TEST_P(BusVideoRedraw, StoreOfTheUnchangedByteStillRedraws)
{
    const RedrawCase c = GetParam();
    for (VideoWindow window : {colour, pixel}) {
        select_video_window(window);
        mark_frame_buffer();
        // Writes back the byte just read. An early exit for unchanged bytes in the store path
        // would leave the marker in place and fail here.
        mem_write(c.address, mem_read(c.address));
        EXPECT_EQ(drawn_pixel_count(), 8);
    }
}

INSTANTIATE_TEST_SUITE_P(BusPositions, BusVideoRedraw, ::testing::ValuesIn(redraw_cases),
                         [](const auto& info) { return "At" + std::to_string(info.param.address); });

// Every displayed position written once through the bus, half of them as words:
// the picture is then complete, each screen pixel showing its own byte and bit.
TEST_F(BusFixture, StoresThroughTheWindowDrawTheWholeScreen)
{
    auto pixel_byte = [](int o) { return static_cast<uint8_t>(o * 29 + (o >> 5)); };
    // The colours are filled past the bus, without drawing. Each pixel that appears is therefore
    // drawn by the pixel plane stores below, with colours already in place.
    for (int o = 0; o < 8000; ++o)
        machine.colour_plane[o] = static_cast<uint8_t>(o * 13 + 0x21);
    select_video_window(pixel);
    // Words cover positions 0-3999, two at a time with the lower position in the high byte; bytes
    // cover the remaining 4000.
    for (int o = 0; o < 4000; o += 2)
        mem_write_word(o, (pixel_byte(o) << 8) | pixel_byte(o + 1));
    for (int o = 4000; o < 8000; ++o)
        mem_write(o, pixel_byte(o));

    int wrong = 0;
    // Walks over the whole frame buffer, border included, where the marker must have survived.
    for (int i = 0; i < frame_pixels; ++i) {
        uint32_t expected = machine_test::untouched_pixel;
        if (!machine_test::is_border_pixel(i)) {
            int row = i / frame_width - 8, column = i % frame_width - 8;
            int o = row * 40 + column / 8;
            uint8_t k = machine.colour_plane[o];
            // A set bit selects the high nibble and a clear bit the low one. Removing the border
            // of 8 first makes row 9, column 16 of the buffer row 1, column 8 of the screen:
            // position 41, bit 7.
            expected = palette.colours[(pixel_byte(o) & (0x80 >> (column % 8))) ? k >> 4 : k & 0x0F];
        }
        if (frame_buffer.pixels[i] != expected && wrong++ == 0)
            ADD_FAILURE() << "first wrong pixel at index " << i;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(BusFixture, WordStoreIntoVideoWindowRedrawsBothPositions)
{
    select_video_window(pixel);
    mark_frame_buffer();
    mem_write_word(0x0027, 0xFFFF);  // positions 39 and 40: end of row 8, start of row 9
    EXPECT_EQ(drawn_pixel_count(), 16);
    // The two groups are not adjacent: 16 border pixels, 3016-3031, separate the end of one row
    // from the start of the next. Checking the first pixel of each shows that the second byte
    // moved on to the next row.
    EXPECT_NE(frame_buffer.pixels[3008], machine_test::untouched_pixel);
    EXPECT_NE(frame_buffer.pixels[3032], machine_test::untouched_pixel);
}

// The window holds 8192 bytes but the screen uses 8000. The last 192 are ordinary memory and must
// not be drawn, because their row would be 8 + 200 = 208, inside the lower border.
TEST_F(BusFixture, StoresAtPositions8000To8191AreKeptButDrawNothing)
{
    for (VideoWindow window : {colour, pixel}) {
        select_video_window(window);
        uint8_t* plane = window == pixel ? machine.ram : machine.colour_plane;
        for (uint16_t a = 8000; a < 8192; ++a) {
            uint8_t value = static_cast<uint8_t>(~plane[a]);
            mem_write(a, value);
            ASSERT_EQ(plane[a], value) << "at " << a;
            ASSERT_EQ(mem_read(a), value) << "at " << a;
        }
    }
    EXPECT_EQ(drawn_pixel_count(), 0);
}

TEST_F(BusFixture, SwitchingThePlaneThroughPortAChangesWhatIsSeenAndRedrawsNothing)
{
    // Stored directly, so preparing the registers has no side effect. With bit 2 set, the writes
    // to 0xA7C0 below reach the port's data, whose bit 0 selects the plane.
    io(0xA7C2) = 0x04;  // port A data at 0xA7C0
    io(0xA7C0) = 0x00;
    machine.ram[0x0005] = 0x11;
    machine.colour_plane[0x0005] = 0x22;
    mark_frame_buffer();

    mem_write(0xA7C0, 0x01);
    EXPECT_EQ(machine.video_window, pixel);
    EXPECT_EQ(mem_read(0x0005), 0x11);
    // A second address, in page 1, because both pages of the window have to change over together.
    EXPECT_EQ(mem_read(0x1005), machine.ram[0x1005]);

    mem_write(0xA7C0, 0x00);
    EXPECT_EQ(machine.video_window, colour);
    EXPECT_EQ(mem_read(0x0005), 0x22);
    EXPECT_EQ(mem_read(0x1005), machine.colour_plane[0x1005]);

    EXPECT_EQ(drawn_pixel_count(), 0);
}

// ---------------------------------------------------------------------------------
// Cartridge bank register 0xA7CB.

struct BankWrite {
    // The byte written to the register. Bank and writable follow from its low nibble alone.
    uint8_t value;
    CartBank bank;
    bool writable;
};

// Bit 2 selects an extra bank, bits 0-1 say which one, and bit 3 makes it writable. Without bit 2
// the internal bank is shown, read-only even for 0x08-0x0B. The last four values have a high
// nibble that must be ignored: 0x9E acts as 0x0E.
const BankWrite bank_writes[] = {
    {0x00, internal, false}, {0x01, internal, false}, {0x02, internal, false}, {0x03, internal, false},
    {0x04, bank4, false},    {0x05, bank5, false},    {0x06, bank6, false},    {0x07, bank7, false},
    {0x08, internal, false}, {0x09, internal, false}, {0x0A, internal, false}, {0x0B, internal, false},
    {0x0C, bank4, true},     {0x0D, bank5, true},     {0x0E, bank6, true},     {0x0F, bank7, true},
    {0xF3, internal, false}, {0x9E, bank6, true},     {0x75, bank5, false},    {0x1C, bank4, true},
};

// High nibbles a snapshot may have stored: bit 4 (bank-switch reads), bits 5-7 (bank count).
const uint8_t stored_high_nibbles[] = {0x00, 0x10, 0x60, 0xF0};

// Runs each written value against each stored high nibble, as the two must not influence each
// other.
class BusCartBankRegister : public BusFixture,
                            public ::testing::WithParamInterface<std::tuple<BankWrite, uint8_t>> {};

TEST_P(BusCartBankRegister, WriteSetsLowNibbleSelectsBankAndDecidesWritability)
{
    const auto [w, high] = GetParam();
    // Starts from bank 7, read-only, so that selecting another bank or making the window writable
    // has to come from the write under test.
    apply({colour, bank7, static_cast<uint8_t>(high | 0x07)});

    mem_write(cart_bank_register, w.value);

    // For example, 0x9E written over a stored 0x67 gives 0x6E: the 6 stays and the E is new.
    uint8_t expected_register = static_cast<uint8_t>(high | (w.value & 0x0F));
    EXPECT_EQ(io(cart_bank_register), expected_register) << "the high nibble is the snapshot's";
    EXPECT_EQ(mem_read(cart_bank_register), expected_register);
    EXPECT_EQ(machine.cart_bank, w.bank);

    // What the window shows at each of its four pages.
    for (uint16_t a : {uint16_t{0xB123}, uint16_t{0xC456}, uint16_t{0xD789}, uint16_t{0xEFFE}}) {
        // The internal bank is made of two memories, the area at 0xB000 and rom from 0xC000,
        // whereas an extra bank is one block of 16K. The addresses tested avoid 0xBFFC-0xBFFF,
        // where a stored high nibble with bit 4 would switch the bank during the read.
        uint8_t expected = w.bank == internal
                               ? (a < 0xC000 ? machine.internal_b000_area[a - 0xB000] : machine.rom[a - 0xC000])
                               : machine.cart_banks[bank_offset(w.bank) + (a - 0xB000)];
        EXPECT_EQ(mem_read(a), expected) << std::hex << "at " << a;
    }

    // A store into the window lands in the selected bank only while it is writable.
    MachineCopy before;
    before.take();
    // A reference to the byte that 0xD000 shows, so the check after the store looks into the
    // memory itself and not through the bus.
    uint8_t& target = w.bank == internal ? machine.rom[0xD000 - 0xC000]
                                         : machine.cart_banks[bank_offset(w.bank) + (0xD000 - 0xB000)];
    uint8_t value = static_cast<uint8_t>(~target);
    mem_write(0xD000, value);
    if (w.writable) {
        EXPECT_EQ(target, value);
        EXPECT_EQ(before.changed_bytes(), 1);
    } else {
        EXPECT_TRUE(before.unchanged());
    }
    // The monitor stays read-only whatever the register says.
    before.take();
    mem_write(0xF800, 0x00);
    EXPECT_TRUE(before.unchanged());
}

INSTANTIATE_TEST_SUITE_P(BusValues, BusCartBankRegister,
                         ::testing::Combine(::testing::ValuesIn(bank_writes), ::testing::ValuesIn(stored_high_nibbles)),
                         [](const auto& info) {
                             char name[32];
                             std::snprintf(name, sizeof name, "Write%02XOverHigh%02X", std::get<0>(info.param).value,
                                           std::get<1>(info.param));
                             return std::string(name);
                         });

// All banks are written before one is checked: if two shared memory, the later write would have
// replaced the earlier byte. The second loop selects them with 0x04 + k, read-only, so it also
// shows that the contents do not depend on the write bit.
TEST_F(BusFixture, EachExtraBankIsItsOwn16KBehindTheWholeWindow)
{
    // Write a distinct byte at both ends of each bank through the window.
    const CartBank banks[] = {bank4, bank5, bank6, bank7};
    for (int k = 0; k < 4; ++k) {
        mem_write(cart_bank_register, 0x0C + k);
        mem_write(0xB000, 0x40 + k);
        mem_write(0xEFFF, 0x50 + k);
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(machine.cart_banks[k * cart_bank_size], 0x40 + k);
        EXPECT_EQ(machine.cart_banks[k * cart_bank_size + 0x3FFF], 0x50 + k);
        mem_write(cart_bank_register, 0x04 + k);
        EXPECT_EQ(machine.cart_bank, banks[k]);
        EXPECT_EQ(mem_read(0xB000), 0x40 + k);
        EXPECT_EQ(mem_read(0xEFFF), 0x50 + k);
    }
}

// ---------------------------------------------------------------------------------
// Bank-switch reads of 0xBFFC-0xBFFF.

struct SwitchRead {
    uint16_t address;
    CartBank bank;
};

// The low two bits of the address name the bank: 4 + (address - 0xBFFC).
const SwitchRead switch_reads[] = {{0xBFFC, bank4}, {0xBFFD, bank5}, {0xBFFE, bank6}, {0xBFFF, bank7}};

// Where the machine stands before the read: bit 4 always set.
const Selection switch_starts[] = {
    {colour, internal, 0x10},  // internal bank, read-only
    {colour, bank4, 0xBC},     // bank 4 writable, bank count 5
    {pixel, bank7, 0xFF},      // bank 7 writable
    {colour, internal, 0x1C},  // internal writable, as a snapshot can leave it
};

// Combines each switching address with each starting state, including starts where the target bank
// is already selected but writable.
class BusBankSwitchRead : public BusFixture,
                          public ::testing::WithParamInterface<std::tuple<SwitchRead, Selection>> {};

TEST_P(BusBankSwitchRead, ReadSwitchesBankFirstAndLeavesTheWindowReadOnly)
{
    const auto [r, start] = GetParam();
    apply(start);

    // This single read is both the switch and the fetch; the checks after it look at the state it
    // left.
    uint8_t byte = mem_read(r.address);

    EXPECT_EQ(machine.cart_bank, r.bank);
    // The switch keeps the high nibble and replaces the low one by the bank number. From 0xBC, a
    // read of 0xBFFE leaves 0xB6: bit 4 stays set, so later reads switch too, and bit 3 is lost.
    EXPECT_EQ(io(cart_bank_register), (start.bank_register & 0xF0) | static_cast<int>(r.bank));
    EXPECT_EQ(byte, machine.cart_banks[bank_offset(r.bank) + (r.address - 0xB000)]) << "read from the new bank";

    MachineCopy before;
    before.take();
    // One store in page 11 and one in page 12, since the window's pages have separate entries in
    // the page map and each must have become read-only.
    mem_write(0xC000, 0x00);
    mem_write(0xB000, 0x00);
    EXPECT_TRUE(before.unchanged()) << "bit 3 is cleared by the switch";
}

INSTANTIATE_TEST_SUITE_P(BusAddresses, BusBankSwitchRead,
                         ::testing::Combine(::testing::ValuesIn(switch_reads), ::testing::ValuesIn(switch_starts)),
                         [](const auto& info) {
                             char name[40];
                             std::snprintf(name, sizeof name, "Read%04XFromRegister%02X", std::get<0>(info.param).address,
                                           std::get<1>(info.param).bank_register);
                             return std::string(name);
                         });

TEST_F(BusFixture, WithBit4ClearTheLastFourBytesReadTheSelectedBankAndSwitchNothing)
{
    // The writable bank is chosen so that a wrong switch would show: it would change the bank or
    // clear bit 3, and the copy of the record would differ.
    apply({colour, bank5, 0xED});  // bank 5 writable, bit 4 clear
    for (uint16_t a = 0xBFFC; a <= 0xBFFF; ++a) {
        MachineCopy before;
        before.take();
        EXPECT_EQ(mem_read(a), machine.cart_banks[bank_offset(bank5) + (a - 0xB000)]);
        EXPECT_EQ(machine.cart_bank, bank5);
        EXPECT_TRUE(before.unchanged());
    }
}

TEST_F(BusFixture, WithBit4SetOnlyTheLastFourBytesOfPage11Switch)
{
    apply({colour, internal, 0x10});
    // The neighbour 0xBFFB and the same page offsets in other pages. A test on the low twelve bits
    // alone would switch at 0xCFFC or 0xAFFC.
    for (uint16_t a : {uint16_t{0xB000}, uint16_t{0xBFFB}, uint16_t{0xCFFC}, uint16_t{0xDFFD}, uint16_t{0xEFFE},
                       uint16_t{0xFFFF}, uint16_t{0xAFFC}, uint16_t{0x9FFD}}) {
        mem_read(a);
        EXPECT_EQ(machine.cart_bank, internal) << std::hex << "read of " << a;
        EXPECT_EQ(io(cart_bank_register), 0x10);
    }
    EXPECT_EQ(mem_read(0xBFFB), machine.internal_b000_area[0xFFB]);
}

// A word is read high byte first, and each byte may switch. At 0xBFFE the high byte selects bank 6
// and comes from it, then the low byte at 0xBFFF selects bank 7. At 0xBFFB only the low byte
// switches, so the two bytes come from different memories.
TEST_F(BusFixture, BankSwitchReadsHappenForEachByteOfAWordRead)
{
    const struct {
        uint16_t address;
        uint8_t high, low;  // expected bytes, looked up after the fill
        CartBank after;
    } cases[] = {
        {0xBFFB, machine.internal_b000_area[0xFFB], machine.cart_banks[bank_offset(bank4) + 0xFFC], bank4},
        {0xBFFC, machine.cart_banks[bank_offset(bank4) + 0xFFC], machine.cart_banks[bank_offset(bank5) + 0xFFD], bank5},
        {0xBFFE, machine.cart_banks[bank_offset(bank6) + 0xFFE], machine.cart_banks[bank_offset(bank7) + 0xFFF], bank7},
        {0xBFFF, machine.cart_banks[bank_offset(bank7) + 0xFFF], machine.cart_banks[bank_offset(bank7) + 0x1000], bank7},
    };
    for (const auto& c : cases) {
        // Back to the internal bank each time, because the previous case left an extra bank
        // selected.
        apply({colour, internal, 0x10});
        EXPECT_EQ(mem_read_word(c.address), (c.high << 8) | c.low) << std::hex << "word at " << c.address;
        EXPECT_EQ(machine.cart_bank, c.after) << std::hex << "word at " << c.address;
    }
}

TEST_F(BusFixture, OpcodeFetchAtBFFFSwitchesBeforeTheOpcodeIsDecoded)
{
    constexpr uint8_t nop = 0x12;
    constexpr uint8_t invalid_opcode = 0x02;
    // The two memories hold different opcodes at the same address, so the result of cpu_step tells
    // which one was fetched: NOP if the switch came first, otherwise the invalid opcode.
    machine.internal_b000_area[0xFFF] = invalid_opcode;
    machine.cart_banks[bank_offset(bank7) + 0xFFF] = nop;

    cpu = CpuState{};
    apply({colour, internal, 0x10});
    cpu.PC.w = 0xBFFF;
    EXPECT_EQ(cpu_step(), step_executed);
    // NOP is one byte long, so execution goes on at 0xC000, inside bank 7.
    EXPECT_EQ(cpu.PC.w, 0xC000);
    EXPECT_EQ(machine.cart_bank, bank7);

    // Without bit 4 the internal byte is the opcode.
    cpu = CpuState{};
    apply({colour, internal, 0x00});
    cpu.PC.w = 0xBFFF;
    // For an opcode it cannot execute, cpu_step returns the opcode itself and not step_executed,
    // which identifies the byte that was fetched.
    EXPECT_EQ(cpu_step(), invalid_opcode);
    EXPECT_EQ(machine.cart_bank, internal);
}

// ---------------------------------------------------------------------------------
// The page map against a reference model, over random sequences of register writes
// and bank-switch reads.

struct MapModel {
    // Hides the namespace constant of the same name: inside this struct, pixel is a flag that is
    // true while the pixel plane is selected.
    bool pixel = false;
    CartBank bank = internal;
    uint8_t bank_register = 0;
    // The last byte written to 0xA7C2. Its bit 2 decides whether a write to 0xA7C0 can change the
    // plane.
    uint8_t control_a = 0;

    void write_bank_register(uint8_t v)
    {
        // Keeps the stored high nibble. With 0xF0 stored, writing 0x9E gives 0xFE and bank 6, as
        // 0x9E & 7 is 6.
        bank_register = static_cast<uint8_t>((bank_register & 0xF0) | (v & 0x0F));
        bank = (v & 7) >= 4 ? static_cast<CartBank>(v & 7) : internal;
    }
    void read(uint16_t address)
    {
        // A switching read is modelled as a register write of 4 to 7. Bit 3 is therefore cleared
        // while bit 4 survives, so the next such read switches again.
        if ((bank_register & 0x10) && address >= 0xBFFC && address <= 0xBFFF)
            write_bank_register(static_cast<uint8_t>(4 + (address - 0xBFFC)));
    }
    bool writable(int page) const
    {
        if (page <= 9)
            return true;
        // Judged by the register and not by the bank, because a loaded machine can have the
        // internal bank with both bits set, and its window is then writable.
        return page >= 11 && page <= 14 && (bank_register & 0x0C) == 0x0C;
    }
    // The memory behind a page, for reads; null for the I/O page.
    uint8_t* memory(int page) const
    {
        if (page <= 1)
            return (pixel ? machine.ram : machine.colour_plane) + page * 4096;
        if (page <= 9)
            return machine.ram + page * 4096;
        if (page == 10)
            return nullptr;
        if (page == 15)
            return machine.rom + 0x3000;
        if (bank == internal)
            return page == 11 ? machine.internal_b000_area : machine.rom + (page - 12) * 4096;
        // The window starts at page 11, so page 13 of bank 5 is at 0x4000 + 0x2000 = 0x6000 in
        // cart_banks.
        return machine.cart_banks + bank_offset(bank) + (page - 11) * 4096;
    }
};

// Tells a page entry that leads into the machine record from one that leads elsewhere. A read-only
// page may have a write pointer, provided stores through it cannot reach the machine.
bool points_into_machine(const uint8_t* p)
{
    auto* first = reinterpret_cast<const uint8_t*>(&machine);
    return p >= first && p < first + sizeof machine;
}

class BusPageMap : public BusFixture {
protected:
    MapModel model;

    // The ASSERT macros leave only this function, so a caller has to test HasFatalFailure() before
    // it goes on. The selections are compared first; the map checks below mean little if these
    // already differ.
    void check_against_model(const std::string& what)
    {
        SCOPED_TRACE(what);
        ASSERT_EQ(machine.video_window == pixel, model.pixel);
        ASSERT_EQ(machine.cart_bank, model.bank);
        ASSERT_EQ(io(cart_bank_register), model.bank_register);

        // Null entries go to the slow path: required for the video stores (redraw), the
        // I/O page, and page 11 reads while bank-switch reads are on.
        ASSERT_EQ(bus_map.write[0], nullptr);
        ASSERT_EQ(bus_map.write[1], nullptr);
        ASSERT_EQ(bus_map.read[10], nullptr);
        ASSERT_EQ(bus_map.write[10], nullptr);
        if (model.bank_register & 0x10) {
            ASSERT_EQ(bus_map.read[11], nullptr);
        }
        for (int page = 0; page < 16; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            // A null entry is accepted on any page, since the slow path gives the right answer at
            // a cost in speed only. An entry that is present must match the model exactly.
            if (bus_map.read[page]) {
                ASSERT_EQ(bus_map.read[page], model.memory(page));
            }
            if (page >= 2 && page != 10 && bus_map.write[page]) {
                if (model.writable(page)) {
                    ASSERT_EQ(bus_map.write[page], model.memory(page));
                } else {
                    ASSERT_FALSE(points_into_machine(bus_map.write[page])) << "read-only page writes into the machine";
                }
            }

            // The map that the peek and the test fixtures read: the memory behind each
            // page, the I/O page's stored bytes included, without any access.
            uint8_t* behind_page = page == 10 ? machine.io_page : model.memory(page);
            ASSERT_EQ(mapped_page(page), behind_page);

            // And through the bus itself, away from the bank-switch bytes.
            uint16_t address = static_cast<uint16_t>(page * 4096 + 0x123);
            // Offset 0x123 also keeps clear of the I/O registers at 0xA7C0 and above, so on page
            // 10 the read returns a plain stored byte.
            uint8_t* behind = behind_page + 0x123;
            ASSERT_EQ(mem_read(address), *behind);
            if (page == 10)
                continue;
            // The old byte is put back through the pointer after the check, so the fill pattern
            // outlasts the many checks of a run and the displayed planes are not worn down to one
            // value.
            uint8_t old = *behind;
            uint8_t value = static_cast<uint8_t>(~old);
            mem_write(address, value);
            ASSERT_EQ(*behind, model.writable(page) && page != 15 ? value : old);
            *behind = old;
        }
    }
};

TEST_F(BusPageMap, NeverDisagreesWithTheSelectionsOverRandomRegisterSequences)
{
    // A fixed seed repeats the same sequence in each execution, so the run and step in a failure
    // message are enough to find it again.
    std::mt19937 random(20240517);
    for (int run = 0; run < 120; ++run) {
        // A loaded machine: colour plane, internal bank, any stored bank register.
        machine.video_window = colour;
        machine.cart_bank = internal;
        io(0xA7C2) = 0x00;
        io(0xA7C0) = 0x00;
        // Any byte at all, with the internal bank kept: the bank is not derived from the register
        // on loading, and the model starts from the same pair.
        io(cart_bank_register) = static_cast<uint8_t>(random());
        bus_remap();
        model = MapModel{};
        model.bank_register = io(cart_bank_register);
        check_against_model("after load of run " + std::to_string(run));
        // Without this return, a broken map would report a failure for each remaining step.
        if (HasFatalFailure())
            return;

        for (int step = 0; step < 60; ++step) {
            uint8_t v = static_cast<uint8_t>(random());
            char what[96];
            switch (random() % 5) {
            case 0:
                mem_write(0xA7C2, v);
                model.control_a = v;
                std::snprintf(what, sizeof what, "write %02X to A7C2", v);
                break;
            case 1:
                mem_write(0xA7C0, v);
                // With bit 2 of the control register clear, the write goes to the direction
                // register and the plane must stay as it is.
                if (model.control_a & 0x04)
                    model.pixel = v & 1;
                std::snprintf(what, sizeof what, "write %02X to A7C0", v);
                break;
            case 2:
                mem_write(cart_bank_register, v);
                model.write_bank_register(v);
                std::snprintf(what, sizeof what, "write %02X to A7CB", v);
                break;
            case 3: {
                uint16_t address = static_cast<uint16_t>(0xBFFC + (v & 3));
                mem_read(address);
                model.read(address);
                std::snprintf(what, sizeof what, "read of %04X", address);
                break;
            }
            default: {
                // Covers 0xBFFB to 0xBFFF, so the word may have its first switching byte second,
                // switch twice, or end at 0xC000.
                uint16_t address = static_cast<uint16_t>(0xBFFB + v % 5);
                mem_read_word(address);
                // The same order as the bus, high byte first: for 0xBFFC the model passes through
                // bank 4 and ends in bank 5.
                model.read(address);
                model.read(static_cast<uint16_t>(address + 1));
                std::snprintf(what, sizeof what, "word read of %04X", address);
                break;
            }
            }
            check_against_model("run " + std::to_string(run) + " step " + std::to_string(step) + ": " + what);
            if (HasFatalFailure())
                return;
        }
    }
}

// ---------------------------------------------------------------------------------
// The I/O page: read-only apart from its registers; reads have no side effects.

bool has_write_effect(uint16_t a)
{
    // Addresses where a store is allowed to change something; the test of dropped writes skips
    // exactly these.
    return (a >= 0xA7C0 && a <= 0xA7C3) || (a >= 0xA7CB && a <= 0xA7CF) || (a >= 0xA7E1 && a <= 0xA7E3);
}

bool reads_computed_value(uint16_t a)
{
    // Addresses whose read may differ from the stored byte. The set is not the one above: 0xA7E7
    // is computed but ignores writes, while the bank register 0xA7CB takes writes and reads back
    // as stored.
    return a == 0xA7C0 || a == 0xA7C1 || a == 0xA7C3 || a == 0xA7CC || a == 0xA7CD || a == 0xA7CE || a == 0xA7E7;
}

class BusIoPage : public BusFixture {
protected:
    void SetUp() override
    {
        // Runs first because it fills the I/O page with the pattern, which would overwrite the
        // registers set below.
        BusFixture::SetUp();
        // Data ports selected everywhere, a sound level that a write would change.
        io(0xA7C2) = 0x04;
        io(0xA7C3) = 0x04;
        io(0xA7CE) = 0x04;
        io(0xA7CF) = 0x04;
        io(cart_bank_register) = 0x00;
        machine.system_ddrb = 0x7F;
        machine.game_ddrb = 0x3F;
        // The bank register was stored past the bus, so the map has to be rebuilt to match it.
        bus_remap();
        set_sound_level(0x5A);
        mark_frame_buffer();
    }
};

TEST_F(BusIoPage, WritesOutsideTheRegistersAreDropped)
{
    MachineCopy before;
    before.take();
    int changed = 0;
    for (uint32_t a = 0xA000; a <= 0xAFFF; ++a) {
        if (has_write_effect(static_cast<uint16_t>(a)))
            continue;
        // Writes the complement of the stored byte, so an accepted store would change the record.
        // The copy is taken once before the loop; after a first change the later addresses count
        // too, and only the first message names the cause.
        mem_write(a, static_cast<uint8_t>(~io(static_cast<uint16_t>(a))));
        if (!before.unchanged() && changed++ == 0)
            ADD_FAILURE() << "write to " << std::hex << a << " changed the machine";
    }
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(current_sound_level(), 0x5A);
    EXPECT_EQ(drawn_pixel_count(), 0);
}

TEST_F(BusIoPage, AddressesWithoutAComputedReadReturnTheStoredByte)
{
    int mismatches = 0;
    for (uint32_t a = 0xA000; a <= 0xAFFF; ++a) {
        if (reads_computed_value(static_cast<uint16_t>(a)))
            continue;
        if (mem_read(a) != io(static_cast<uint16_t>(a)) && mismatches++ == 0)
            ADD_FAILURE() << "read of " << std::hex << a;
    }
    EXPECT_EQ(mismatches, 0);
    // Among them the bank register, the control registers and the plain registers.
    for (uint16_t a : {uint16_t{0xA7C2}, uint16_t{0xA7CB}, uint16_t{0xA7CF}, uint16_t{0xA7E1}, uint16_t{0xA7E2},
                       uint16_t{0xA7E3}, uint16_t{0xA000}, uint16_t{0xA7C5}, uint16_t{0xA7E0}})
        EXPECT_EQ(mem_read(a), io(a)) << std::hex << a;
}

TEST_F(BusIoPage, NoReadOfTheIoPageChangesAnything)
{
    // One ordinary key and one joystick entry are held, so the computed reads have pressed state
    // to look at and could be caught altering it.
    key_matrix[5] = 1;
    key_matrix[j1_up] = 1;
    MachineCopy before;
    before.take();
    for (uint32_t a = 0xA000; a <= 0xAFFF; ++a)
        mem_read(a);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(current_sound_level(), 0x5A);
    EXPECT_EQ(drawn_pixel_count(), 0);
    EXPECT_EQ(key_matrix[5], 1);
    EXPECT_EQ(key_matrix[j1_up], 1);
}

TEST_F(BusIoPage, RegistersWithAWriteEffectStoreTheirByte)
{
    // The data ports come before their control registers in the table and still find bit 2 set by
    // SetUp. Two values are not stored as written: 0x5A leaves 0x0A in the bank register, whose
    // high nibble stays 0, and 0x01 reads 0x81 at 0xA7E3, where bit 7 does not come from the
    // written byte.
    const struct {
        uint16_t address;
        uint8_t value;
        uint8_t stored;
    } cases[] = {
        {0xA7C0, 0x41, 0x41}, {0xA7C1, 0x3C, 0x3C}, {0xA7C2, 0x3D, 0x3D}, {0xA7C3, 0x35, 0x35},
        {0xA7CB, 0x5A, 0x0A}, {0xA7CC, 0x66, 0x66}, {0xA7CD, 0x77, 0x77}, {0xA7CE, 0x2C, 0x2C},
        {0xA7CF, 0x99, 0x99}, {0xA7E1, 0x12, 0x12}, {0xA7E2, 0xFE, 0xFE}, {0xA7E3, 0x01, 0x81},
    };
    for (const auto& c : cases) {
        mem_write(c.address, c.value);
        EXPECT_EQ(io(c.address), c.stored) << std::hex << c.address;
    }
}

}  // namespace
