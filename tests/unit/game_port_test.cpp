// The game extension's PIA at 0xA7CC-0xA7CF: joystick directions on port A, fire
// buttons and the 6-bit sound converter on port B, the presence value at 0xA7CE.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>

#include "machine_fixture.h"

namespace {

using machine_test::io;

// Exercises the port through mem_read and mem_write, while io() reaches the stored byte beneath,
// so a test can compare what was stored with what is read. Input comes from key_matrix, filled by
// hold() or, in the last test, by key_event(). Bit 2 of each control register decides whether its
// port reads as data or as the direction register; the fixture sets it on both, and tests that
// need the other state clear it themselves.
constexpr uint16_t port_a = 0xA7CC;
constexpr uint16_t port_b = 0xA7CD;
constexpr uint16_t control_a = 0xA7CE;
constexpr uint16_t control_b = 0xA7CF;
// Has low bits set, while the levels in the converter table are all multiples of 4, so none of
// those can be mistaken for it.
constexpr uint8_t untouched_level = 0x33;

// A set of held joystick entries, one bit per entry 64..73.
constexpr uint16_t held(int entry) { return static_cast<uint16_t>(1u << (entry - j2_up)); }

// Sets every joystick entry, clearing those not named, so a call replaces what was held before
// instead of adding to it. It writes key_matrix directly and leaves the key map out.
void hold(uint16_t entries)
{
    for (int e = j2_up; e <= j1_fire; ++e)
        key_matrix[e] = (entries & held(e)) ? 1 : 0;
}

// As after a snapshot load: data selected on both ports, direction registers 0x00 and 0x3F.
class GamePortFixture : public MachineFixture {
protected:
    void SetUp() override
    {
        MachineFixture::SetUp();
        io(control_a) = 0x04;
        io(control_b) = 0x04;
        machine.game_ddra = 0x00;
        machine.game_ddrb = 0x3F;
        set_sound_level(untouched_level);
    }
};

// ---------------------------------------------------------------------------------
// Port A: directions, active low, a direction hidden while its opposite is held too.

struct DirectionCase {
    const char* name;
    uint16_t entries;
    uint8_t expected;
};

// Joystick 1 has bits 0 to 3 and joystick 2 bits 4 to 7, each in the order up, down, left, right,
// and a held direction clears its bit. In J1UpDownLeft, up and down hide each other and left
// clears bit 2, giving 0xFB. In the raw masks, 0x00FF names the eight directions without the fire
// buttons.
const DirectionCase direction_cases[] = {
    {"Centred", 0, 0xFF},
    {"J1Up", held(j1_up), 0xFE},
    {"J1Down", held(j1_down), 0xFD},
    {"J1Left", held(j1_left), 0xFB},
    {"J1Right", held(j1_right), 0xF7},
    {"J2Up", held(j2_up), 0xEF},
    {"J2Down", held(j2_down), 0xDF},
    {"J2Left", held(j2_left), 0xBF},
    {"J2Right", held(j2_right), 0x7F},
    {"J1UpAndDown", held(j1_up) | held(j1_down), 0xFF},
    {"J1LeftAndRight", held(j1_left) | held(j1_right), 0xFF},
    {"J2UpAndDown", held(j2_up) | held(j2_down), 0xFF},
    {"J2LeftAndRight", held(j2_left) | held(j2_right), 0xFF},
    {"J1LeftJ2Down", held(j1_left) | held(j2_down), 0xDB},
    {"J1UpRight", held(j1_up) | held(j1_right), 0xF6},
    {"J2UpLeft", held(j2_up) | held(j2_left), 0xAF},
    {"J1UpDownLeft", held(j1_up) | held(j1_down) | held(j1_left), 0xFB},
    {"J1DownJ2Right", held(j1_down) | held(j2_right), 0x7D},
    {"AllEight", 0x00FF, 0xFF},
    {"AllButJ1Down", 0x00FF & ~held(j1_down), 0xFE},
    {"AllButJ2Left", 0x00FF & ~held(j2_left), 0x7F},
    {"FireButtonsOnly", held(j1_fire) | held(j2_fire), 0xFF},
};

class GamePortDirections : public GamePortFixture, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(GamePortDirections, PortAReadShowsTheHeldDirections)
{
    hold(GetParam().entries);
    EXPECT_EQ(mem_read(port_a), GetParam().expected);
}

TEST_P(GamePortDirections, PortAReadsFFWithoutTheExtension)
{
    settings.game_extension_present = 0;
    hold(GetParam().entries);
    EXPECT_EQ(mem_read(port_a), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(GamePort, GamePortDirections, ::testing::ValuesIn(direction_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePortFixture, StoredPortAByteIsNeverReadBack)
{
    // Bit 2 of 0xA7CE is set, so the byte goes to the port and not to the direction register; the
    // read then shows the joysticks, with nothing held.
    mem_write(port_a, 0x34);
    EXPECT_EQ(io(port_a), 0x34);
    EXPECT_EQ(machine.game_ddra, 0x00);
    EXPECT_EQ(mem_read(port_a), 0xFF);
}

// ---------------------------------------------------------------------------------
// Port B reads: stored bits 0-5, fire buttons in bits 6 and 7.

struct FireCase {
    uint8_t stored;
    uint16_t entries;
    uint8_t present;  // read with the extension present
    uint8_t absent;   // read without it
};

// A read is the stored byte & 0x3F, with bit 6 set unless joystick 1 fires and bit 7 unless
// joystick 2 does. 0xFF with joystick 1 firing gives 0x3F | 0x80 = 0xBF. Stored bits 6 and 7 do
// not show: 0x80 with both firing reads 0x00. Without the extension both bits read as 1.
const FireCase fire_cases[] = {
    {0x00, 0, 0xC0, 0xC0},
    {0x00, held(j1_fire), 0x80, 0xC0},
    {0x00, held(j2_fire), 0x40, 0xC0},
    {0x00, held(j1_fire) | held(j2_fire), 0x00, 0xC0},
    {0x2A, 0, 0xEA, 0xEA},
    {0xFF, held(j1_fire), 0xBF, 0xFF},
    {0x3F, held(j2_fire), 0x7F, 0xFF},
    {0x15, 0x00FF, 0xD5, 0xD5},
    {0x80, held(j1_fire) | held(j2_fire), 0x00, 0xC0},
};

class GamePortFire : public GamePortFixture, public ::testing::WithParamInterface<FireCase> {};

TEST_P(GamePortFire, PortBReadCombinesStoredBitsWithTheFireButtons)
{
    const FireCase& c = GetParam();
    io(port_b) = c.stored;
    hold(c.entries);
    EXPECT_EQ(mem_read(port_b), c.present);
    settings.game_extension_present = 0;
    EXPECT_EQ(mem_read(port_b), c.absent);
    // Reading merges the buttons into the result only; the stored byte stays as it was.
    EXPECT_EQ(io(port_b), c.stored);
}

INSTANTIATE_TEST_SUITE_P(GamePort, GamePortFire, ::testing::ValuesIn(fire_cases), [](const auto& info) {
    char name[32];
    std::snprintf(name, sizeof name, "Stored%02XHeld%03X", info.param.stored, info.param.entries);
    return std::string(name);
});

// ---------------------------------------------------------------------------------
// Control registers: 0xA7CE reads the presence value, 0xA7CF its stored byte.

TEST_F(GamePortFixture, PresenceValueFollowsTheSettingWhateverIsStored)
{
    // 0x04 is bit 2 alone and 0xFB everything but bit 2, so a stored bit leaking into the read
    // would show.
    for (uint8_t stored : {uint8_t{0x00}, uint8_t{0x04}, uint8_t{0xFB}, uint8_t{0xFF}}) {
        mem_write(control_a, stored);
        EXPECT_EQ(io(control_a), stored);
        settings.game_extension_present = 1;
        EXPECT_EQ(mem_read(control_a), 0x04) << "stored " << int(stored);
        settings.game_extension_present = 0;
        EXPECT_EQ(mem_read(control_a), 0x00) << "stored " << int(stored);
    }
}

TEST_F(GamePortFixture, ControlRegisterBReadsItsStoredByte)
{
    for (uint8_t value : {uint8_t{0x99}, uint8_t{0x00}, uint8_t{0xFB}, uint8_t{0x04}}) {
        mem_write(control_b, value);
        EXPECT_EQ(io(control_b), value);
        EXPECT_EQ(mem_read(control_b), value);
    }
}

// ---------------------------------------------------------------------------------
// Direction registers behind bit 2 of the control registers.

TEST_F(GamePortFixture, PortADirectionRegisterWhileBit2OfA7CEIsClear)
{
    for (uint8_t control : {uint8_t{0x00}, uint8_t{0xFB}}) {
        io(control_a) = control;
        io(port_a) = 0x77;
        // As data these directions would read 0x7E, bits 0 and 7 clear, so the 0x12 read below has
        // to be the direction register.
        hold(held(j1_up) | held(j2_right));
        mem_write(port_a, 0x12);
        EXPECT_EQ(machine.game_ddra, 0x12);
        EXPECT_EQ(io(port_a), 0x77);
        EXPECT_EQ(mem_read(port_a), 0x12);
        EXPECT_EQ(mem_read(control_a), 0x04) << "the presence value, not the stored byte";
    }
}

TEST_F(GamePortFixture, PortBReadsDirectionRegisterWhileBit2OfA7CFIsClearButWritesStillReachThePort)
{
    for (uint8_t control : {uint8_t{0x00}, uint8_t{0xFB}}) {
        io(control_b) = control;
        hold(held(j1_fire) | held(j2_fire));
        EXPECT_EQ(mem_read(port_b), 0x3F);
        // 0x05 << 2 is level 0x14. As data, with both buttons held, the port would now read 0x05,
        // so the final 0x3F is still the direction register.
        mem_write(port_b, 0x05);
        EXPECT_EQ(current_sound_level(), 0x14);
        EXPECT_EQ(io(port_b), 0x05);
        EXPECT_EQ(machine.game_ddrb, 0x3F);
        EXPECT_EQ(mem_read(port_b), 0x3F);
    }
}

// ---------------------------------------------------------------------------------
// The converter: every write of port B sets the sound level, whatever the control
// register says; the direction register masks the value and is never written.

struct ConverterWrite {
    uint8_t ddrb;
    uint8_t written;
    uint8_t level;
};

// The level is (written & ddrb & 0x3F) << 2. Mask 0x0F with 0x3F written gives 0x0F << 2 = 0x3C;
// 0x40 and 0x80 lie outside the six bits and give 0.
const ConverterWrite converter_writes[] = {
    {0x3F, 0x3F, 0xFC}, {0x3F, 0xFF, 0xFC}, {0x3F, 0x40, 0x00}, {0x3F, 0x01, 0x04}, {0x3F, 0x05, 0x14},
    {0x3F, 0x80, 0x00}, {0x3F, 0x2A, 0xA8}, {0x0F, 0x3F, 0x3C}, {0xFF, 0xFF, 0xFC}, {0x00, 0xFF, 0x00},
    {0x2A, 0x3F, 0xA8},
};

// Bit 2 clear in 0x00 and 0xFB, set in 0x04 and 0xFF, each state once with the other bits clear
// and once with them set.
const uint8_t control_b_values[] = {0x00, 0x04, 0xFB, 0xFF};

class GamePortConverter : public GamePortFixture,
                          public ::testing::WithParamInterface<std::tuple<ConverterWrite, uint8_t>> {};

TEST_P(GamePortConverter, WriteSetsTheSoundLevelAndStoresThePortByte)
{
    const auto [w, control] = GetParam();
    io(control_b) = control;
    machine.game_ddrb = w.ddrb;

    mem_write(port_b, w.written);

    EXPECT_EQ(current_sound_level(), w.level);
    // The mask applies to the level only: 0xFF written under mask 0x00 gives level 0 but is stored
    // whole.
    EXPECT_EQ(io(port_b), w.written);
    EXPECT_EQ(machine.game_ddrb, w.ddrb);
    EXPECT_EQ(io(control_b), control);
}

INSTANTIATE_TEST_SUITE_P(GamePort, GamePortConverter,
                         ::testing::Combine(::testing::ValuesIn(converter_writes), ::testing::ValuesIn(control_b_values)),
                         [](const auto& info) {
                             char name[48];
                             std::snprintf(name, sizeof name, "Mask%02XWrite%02XControl%02X",
                                           std::get<0>(info.param).ddrb, std::get<0>(info.param).written,
                                           std::get<1>(info.param));
                             return std::string(name);
                         });

TEST_F(GamePortFixture, ConverterWorksWithoutTheExtensionToo)
{
    // The setting hides the joysticks and the presence value, yet a port B write still has to
    // reach the sound level.
    settings.game_extension_present = 0;
    mem_write(port_b, 0x3F);
    EXPECT_EQ(current_sound_level(), 0xFC);
}

TEST_F(GamePortFixture, NoWriteOfThePortReachesDirectionRegisterB)
{
    // Covers both states of bit 2, since on port A the clear state is the one that sends a write
    // to the direction register.
    for (uint8_t control : {uint8_t{0x00}, uint8_t{0x04}}) {
        io(control_b) = control;
        for (int value = 0; value < 256; ++value) {
            mem_write(port_b, value);
            mem_write(control_b, control);
            ASSERT_EQ(machine.game_ddrb, 0x3F) << "control " << int(control) << ", written " << value;
        }
    }
}

TEST_F(GamePortFixture, PortAWritesLeaveTheSoundLevel)
{
    mem_write(port_a, 0xFF);
    mem_write(control_a, 0xFF);
    mem_write(control_b, 0xFF);
    EXPECT_EQ(current_sound_level(), untouched_level);
}

// ---------------------------------------------------------------------------------
// The keypad as the two joysticks, through the key map.

TEST_F(GamePortFixture, KeypadKeysDriveTheJoysticks)
{
    // The steps build on each other: a key stays held until its own release, so their order
    // matters. Keypad 7 takes bit 6 from 0xFD, leaving 0xBD; keypad 3 clears bit 3 for 0xB5;
    // keypad 1 then hides both sideways directions of joystick 1, so bit 3 returns and the port
    // reads 0xBD.
    const struct {
        // 0x100 marks an extended key: keypad Enter is 0x11C, the main Enter 0x1C.
        int scan_code;
        int pressed;
        uint8_t port_a, port_b;
    } steps[] = {
        {0x4C, 1, 0xFE, 0xC0},   // keypad 5: joystick 1 up
        {0x50, 1, 0xFF, 0xC0},   // keypad 2: joystick 1 down as well, both hidden
        {0x4C, 0, 0xFD, 0xC0},   // keypad 5 released: down shows
        {0x11C, 1, 0xFD, 0x80},  // keypad Enter: joystick 1 fire
        {0x48, 1, 0xDD, 0x80},   // keypad 8: joystick 2 down
        {0x135, 1, 0xFD, 0x80},  // keypad /: joystick 2 up as well
        {0x4E, 1, 0xFD, 0x00},   // keypad +: joystick 2 fire
        {0x47, 1, 0xBD, 0x00},   // keypad 7: joystick 2 left
        {0x51, 1, 0xB5, 0x00},   // keypad 3: joystick 1 right
        {0x4F, 1, 0xBD, 0x00},   // keypad 1: joystick 1 left as well: left and right hidden
        {0x49, 1, 0xFD, 0x00},   // keypad 9: joystick 2 right: left and right hidden
    };
    // With bits 0 to 5 stored as 0, port B shows just the two fire bits.
    io(port_b) = 0x00;
    for (const auto& s : steps) {
        key_event(s.scan_code, s.pressed);
        EXPECT_EQ(mem_read(port_a), s.port_a) << std::hex << "after scan code " << s.scan_code;
        EXPECT_EQ(mem_read(port_b), s.port_b) << std::hex << "after scan code " << s.scan_code;
    }
}

}  // namespace
