#include <gtest/gtest.h>

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "host/file_command.h"
#include "mr5_fixture.h"
#include "snapshot/snapshot.h"
#include "test_reset.h"
#include "video/frame_buffer.h"
#ifndef _WIN32
#include "odd_paths.h"
#include "shrinking_file.h"
#endif

namespace {

constexpr size_t register_offset = 0x12000;
constexpr size_t plain_file_size = 0x1200E;  // 73742: no extra banks

bool is_patched_rom_byte(size_t address)
{
    for (size_t trap : {0xF168, 0xF181, 0xF1AF, 0xF531, 0xF548})
        if (address == trap || address == trap + 1)
            return true;
    return false;
}

struct SnapshotTest : ::testing::Test {
    TempDir dir;

    void SetUp() override { reset_for_test(); }

    // The machine as an earlier snapshot left it, so that unchanged parts show.
    void fill_machine_before(uint8_t value)
    {
        std::memset(machine.ram, value, sizeof machine.ram);
        std::memset(machine.io_page, value, sizeof machine.io_page);
        std::memset(machine.internal_b000_area, value, sizeof machine.internal_b000_area);
        std::memset(machine.rom, value, sizeof machine.rom);
        std::memset(machine.colour_plane, value, sizeof machine.colour_plane);
        std::memset(machine.cart_banks, value, sizeof machine.cart_banks);
        machine.io_page[cart_bank_register - io_base] = 0;
        machine.rom[0xFFFE - 0xC000] = 0xAB;  // reset vector of the previous ROM
        machine.rom[0xFFFF - 0xC000] = 0xCD;
        cpu.D.w = 0xA1B2;
        cpu.X.w = 0xC3D4;
        cpu.Y.w = 0xE5F6;
        cpu.U.w = 0x0718;
        cpu.S.w = 0x293A;
        cpu.PC.w = 0x4B5C;
        cpu.CC = 0xFF;
        cpu.DP = 0x6D;
    }

    SnapshotRead load(const std::vector<uint8_t>& bytes) { return load_snapshot_file(dir.write("snap.mr5", bytes)); }

    // The machine after a load over fill_machine_before(0x5A) that got the first
    // `length` bytes of `bytes` and nothing after them.
    void expect_loaded_up_to(const std::vector<uint8_t>& bytes, size_t length)
    {
        auto expected = [&](size_t offset, uint8_t before) {
            return offset < length ? bytes[offset] : before;
        };
        for (size_t a = 0; a < 0xA000; ++a)
            ASSERT_EQ(machine.ram[a], expected(a, 0x5A)) << std::hex << a;
        for (size_t a = 0xA000; a < 0xB000; ++a) {
            uint8_t before = a == cart_bank_register ? 0x00 : 0x5A;
            ASSERT_EQ(machine.io_page[a - 0xA000], expected(a, before)) << std::hex << a;
        }
        for (size_t a = 0xC000; a < 0x10000; ++a) {
            uint8_t before = a == 0xFFFE ? 0xAB : a == 0xFFFF ? 0xCD : 0x5A;
            if (!is_patched_rom_byte(a)) {
                ASSERT_EQ(machine.rom[a - 0xC000], expected(a, before)) << std::hex << a;
            }
        }
        for (size_t i = 0; i < 8192; ++i)
            ASSERT_EQ(machine.colour_plane[i], expected(0x10000 + i, 0x5A)) << i;

        // cpu_reset took PC from the ROM as it was before this load, CC = I only.
        auto reg = [&](size_t i, uint8_t before) { return expected(register_offset + i, before); };
        EXPECT_EQ(cpu.D.hi, reg(0, 0xA1));
        EXPECT_EQ(cpu.D.lo, reg(1, 0xB2));
        EXPECT_EQ(cpu.CC, reg(2, 0x10));
        EXPECT_EQ(cpu.DP, reg(3, 0x6D));
        EXPECT_EQ(cpu.X.lo, reg(4, 0xD4));
        EXPECT_EQ(cpu.X.hi, reg(5, 0xC3));
        EXPECT_EQ(cpu.Y.lo, reg(6, 0xF6));
        EXPECT_EQ(cpu.Y.hi, reg(7, 0xE5));
        EXPECT_EQ(cpu.U.lo, reg(8, 0x18));
        EXPECT_EQ(cpu.U.hi, reg(9, 0x07));
        EXPECT_EQ(cpu.S.lo, reg(10, 0x3A));
        EXPECT_EQ(cpu.S.hi, reg(11, 0x29));
        EXPECT_EQ(cpu.PC.lo, reg(12, 0xCD));
        EXPECT_EQ(cpu.PC.hi, reg(13, 0xAB));

        EXPECT_EQ(mem_read(0xF531), 0x51);
        EXPECT_EQ(machine.system_ddra, 0x5F);
        EXPECT_TRUE(headless_messages().empty());
    }
};


TEST_F(SnapshotTest, WholeFileFillsEveryMemoryAndRegister)
{
    fill_machine_before(0x5A);
    Mr5Image image = patterned_image();
    ASSERT_EQ(load(mr5_bytes(image)), SnapshotRead::loaded);

    for (size_t a = 0; a < 0xA000; ++a)
        ASSERT_EQ(machine.ram[a], image.memory[a]) << std::hex << a;
    for (size_t a = 0xA000; a < 0xB000; ++a)
        ASSERT_EQ(machine.io_page[a - 0xA000], image.memory[a]) << std::hex << a;
    for (size_t a = 0xC000; a < 0x10000; ++a) {
        if (!is_patched_rom_byte(a)) {
            ASSERT_EQ(machine.rom[a - 0xC000], image.memory[a]) << std::hex << a;
        }
    }
    for (size_t i = 0; i < 8192; ++i)
        ASSERT_EQ(machine.colour_plane[i], image.colour_plane[i]) << i;
    for (uint8_t byte : machine.internal_b000_area)
        ASSERT_EQ(byte, 0x5A);  // the file's 0xB000-0xBFFF is skipped

    EXPECT_EQ(cpu.D.hi, 0x12);
    EXPECT_EQ(cpu.D.lo, 0x34);
    EXPECT_EQ(cpu.CC, 0x50);
    EXPECT_EQ(cpu.DP, 0x61);
    EXPECT_EQ(cpu.X.w, 0x1122);
    EXPECT_EQ(cpu.Y.w, 0x3344);
    EXPECT_EQ(cpu.U.w, 0x5566);
    EXPECT_EQ(cpu.S.w, 0x7788);
    EXPECT_EQ(cpu.PC.w, 0x99AA);
    EXPECT_TRUE(headless_messages().empty());
}

// The register bytes in the file are low byte first, unlike the machine's words.
TEST_F(SnapshotTest, RegisterWordsAreStoredLowByteFirst)
{
    std::vector<uint8_t> bytes(plain_file_size, 0);
    const uint8_t raw[14] = {0x01, 0x02, 0x03, 0x04, 0x00, 0x10, 0x00, 0x30,
                             0x34, 0x12, 0x00, 0x20, 0x00, 0xC0};
    std::copy(raw, raw + 14, bytes.begin() + register_offset);
    ASSERT_EQ(load(bytes), SnapshotRead::loaded);
    EXPECT_EQ(cpu.D.w, 0x0102);
    EXPECT_EQ(cpu.CC, 0x03);
    EXPECT_EQ(cpu.DP, 0x04);
    EXPECT_EQ(cpu.X.w, 0x1000);
    EXPECT_EQ(cpu.Y.w, 0x3000);
    EXPECT_EQ(cpu.U.w, 0x1234);
    EXPECT_EQ(cpu.S.w, 0x2000);
    EXPECT_EQ(cpu.PC.w, 0xC000);
}

// A file ending anywhere fills what it holds; everything beyond keeps its old value,
// the registers show cpu_reset where the file stops before them, and the remaining
// steps still run.
TEST_F(SnapshotTest, ShortFilesFillOnlyWhatTheyHold)
{
    const size_t lengths[] = {0, 1, 40959, 40960, 40961, 45056, 49152, 49153, 65535,
                              65536, 73727, 73728, 73729, 73735, 73741};
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        reset_for_test();
        fill_machine_before(0x5A);
        std::vector<uint8_t> bytes = mr5_bytes(patterned_image());
        bytes.resize(length);
        ASSERT_EQ(load(bytes), SnapshotRead::loaded);
        expect_loaded_up_to(bytes, length);
    }
}

TEST_F(SnapshotTest, RamOnlyFileKeepsEveryOtherMemory)
{
    fill_machine_before(0x5A);
    cpu.CC = 0x00;
    std::vector<uint8_t> bytes = mr5_bytes(patterned_image());
    bytes.resize(40960);
    ASSERT_EQ(load(bytes), SnapshotRead::loaded);
    EXPECT_EQ(cpu.PC.w, 0xABCD);
    EXPECT_EQ(cpu.CC, 0x10);
    EXPECT_EQ(cpu.U.w, 0x0718);
    EXPECT_EQ(machine.io_page[0], 0x5A);
    EXPECT_EQ(machine.colour_plane[100], 0x5A);
    EXPECT_EQ(machine.cart_banks[0], 0x5A);
    EXPECT_EQ(mem_read(0xF168), 0x41);
}

struct BankCase {
    uint8_t bank_register;
    int banks_in_file;
    size_t cut_bytes;  // removed from the end of the file
    int banks_loaded;  // whole banks taken from the file
    CartBank selected;
};

// Bits 5-7 of the bank register count the extra banks; bits 0-2 choose the one seen
// at 0xB000-0xEFFF once they are loaded. Four slots: more are never written.
TEST_F(SnapshotTest, CartridgeBanksFollowTheBankRegister)
{
    const BankCase cases[] = {
        {0x00, 0, 0, 0, CartBank::internal},
        {0x04, 2, 0, 0, CartBank::internal},  // no count: bits 0-2 ignored, no bank read
        {0x25, 1, 0, 1, CartBank::bank5},
        {0x24, 1, 0, 1, CartBank::bank4},
        {0x43, 2, 0, 2, CartBank::internal},
        {0x66, 3, 0, 3, CartBank::bank6},
        {0x87, 4, 0, 4, CartBank::bank7},
        {0xA4, 7, 0, 4, CartBank::bank4},
        {0xC5, 7, 0, 4, CartBank::bank5},
        {0xE7, 7, 0, 4, CartBank::bank7},
        {0xE6, 4, 0, 4, CartBank::bank6},
        {0x44, 2, 16384 - 100, 1, CartBank::bank4},  // second bank cut short
    };
    for (const BankCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "register " << std::hex << int(c.bank_register));
        reset_for_test();
        std::memset(machine.cart_banks, 0x5A, sizeof machine.cart_banks);
        Mr5Image image = patterned_image();
        image.memory[0xA7CB] = c.bank_register;
        for (int b = 0; b < c.banks_in_file; ++b)
            image.banks.push_back(filled_bank(static_cast<uint8_t>(0x10 * (b + 1))));
        std::vector<uint8_t> bytes = mr5_bytes(image);
        bytes.resize(bytes.size() - c.cut_bytes);
        ASSERT_EQ(load(bytes), SnapshotRead::loaded);

        for (int slot = 0; slot < cart_bank_count; ++slot) {
            const uint8_t* bank = machine.cart_banks + slot * cart_bank_size;
            if (slot < c.banks_loaded) {
                ASSERT_EQ(0, std::memcmp(bank, image.banks[slot].data(), cart_bank_size)) << slot;
            } else if (c.cut_bytes && slot == c.banks_loaded) {
                EXPECT_EQ(bank[99], image.banks[slot][99]);  // the part the file held
                EXPECT_EQ(bank[100], 0x5A);
            } else {
                EXPECT_EQ(bank[0], 0x5A) << slot;
                EXPECT_EQ(bank[cart_bank_size - 1], 0x5A) << slot;
            }
        }
        EXPECT_EQ(machine.cart_bank, c.selected);
        EXPECT_EQ(machine.io_page[cart_bank_register - io_base], c.bank_register);
        // The bus agrees with the selection.
        if (c.selected != CartBank::internal) {
            const uint8_t* seen = machine.cart_banks + (static_cast<int>(c.selected) - 4) * cart_bank_size;
            EXPECT_EQ(mem_read(0xB123), seen[0x123]);
            EXPECT_EQ(mem_read(0xE456), seen[0x3456]);
        } else {
            EXPECT_EQ(mem_read(0xC010), machine.rom[0x10]);
        }
    }
}

// Bits 2-3 set with no bank count: the internal bank stays selected and 0xB000-0xEFFF
// accepts stores.
TEST_F(SnapshotTest, WritableInternalBankWithoutExtraBanks)
{
    Mr5Image image = patterned_image();
    image.memory[0xA7CB] = 0x0C;
    ASSERT_EQ(load(mr5_bytes(image)), SnapshotRead::loaded);
    EXPECT_EQ(machine.cart_bank, CartBank::internal);
    mem_write(0xB010, 0x77);
    mem_write(0xC020, 0x66);
    EXPECT_EQ(machine.internal_b000_area[0x10], 0x77);
    EXPECT_EQ(machine.rom[0x20], 0x66);
}

struct PortACase {
    uint8_t port_a;
    VideoWindow window;
    int border;
};

// The stored system PIA port A byte picks the video window and the border colour.
TEST_F(SnapshotTest, PortASelectsVideoWindowAndBorder)
{
    const PortACase cases[] = {
        {0x1B, VideoWindow::pixel_plane, 13},
        {0x00, VideoWindow::colour_plane, 0},
        {0x1E, VideoWindow::colour_plane, 15},
        {0xE3, VideoWindow::pixel_plane, 1},
    };
    for (const PortACase& c : cases) {
        SCOPED_TRACE(int(c.port_a));
        reset_for_test();
        Mr5Image image = patterned_image();
        image.memory[0xA7C0] = c.port_a;
        ASSERT_EQ(load(mr5_bytes(image)), SnapshotRead::loaded);
        EXPECT_EQ(machine.video_window, c.window);
        EXPECT_EQ(load_pixel(0), palette.colours[c.border]);
        EXPECT_EQ(load_pixel(frame_pixels - 1), palette.colours[c.border]);
        // The bus shows the selected plane at 0x0000.
        const uint8_t* plane = c.window == VideoWindow::pixel_plane ? machine.ram : machine.colour_plane;
        EXPECT_EQ(mem_read(0x0123), plane[0x123]);
    }
}

// The whole screen is redrawn from the loaded planes.
TEST_F(SnapshotTest, ScreenIsRedrawnFromTheLoadedPlanes)
{
    for (int i = 0; i < frame_pixels; ++i)
        store_pixel(i, 0x123456);
    Mr5Image image = patterned_image();
    image.memory[7999] = 0x80;        // last displayed byte: leftmost pixel set
    image.colour_plane[7999] = 0x21;  // foreground 2, background 1
    ASSERT_EQ(load(mr5_bytes(image)), SnapshotRead::loaded);
    int last_byte_first_pixel = (8 + 199) * frame_width + 8 + 39 * 8;
    EXPECT_EQ(load_pixel(last_byte_first_pixel), palette.colours[2]);
    EXPECT_EQ(load_pixel(last_byte_first_pixel + 1), palette.colours[1]);
    for (int i = 0; i < frame_pixels; ++i)
        ASSERT_NE(load_pixel(i), 0x123456u) << i;
}

TEST_F(SnapshotTest, MonitorTrapsAreAlwaysPatched)
{
    struct Patch {
        uint16_t address;
        uint8_t trap;
    };
    const Patch patches[] = {{0xF168, 0x41}, {0xF181, 0x42}, {0xF1AF, 0x45}, {0xF531, 0x51}, {0xF548, 0x52}};
    Mr5Image image = patterned_image();
    std::fill(image.memory.begin() + 0xF000, image.memory.end(), 0x12);
    ASSERT_EQ(load(mr5_bytes(image)), SnapshotRead::loaded);
    for (const Patch& p : patches) {
        EXPECT_EQ(mem_read(p.address), p.trap) << std::hex << p.address;
        EXPECT_EQ(mem_read(p.address + 1), 0x39) << std::hex << p.address;
        EXPECT_EQ(mem_read(p.address + 2), 0x12) << std::hex << p.address;
    }
}

// The file holds no direction registers and no key state: the loader sets both.
TEST_F(SnapshotTest, DirectionRegistersAndKeyboardAreReset)
{
    machine.system_ddra = machine.system_ddrb = machine.game_ddra = machine.game_ddrb = 0xAA;
    set_key(10, 1);
    set_key(j1_fire, 1);
    scan_code_map[0x1E] = 3;
    scan_code_map[0x00] = 7;
    ASSERT_EQ(load(mr5_bytes(patterned_image())), SnapshotRead::loaded);
    EXPECT_EQ(machine.system_ddra, 0x5F);
    EXPECT_EQ(machine.system_ddrb, 0x7F);
    EXPECT_EQ(machine.game_ddra, 0x00);
    EXPECT_EQ(machine.game_ddrb, 0x3F);
    for (int code = 0; code < key_matrix_size; ++code)
        ASSERT_FALSE(key_down(code)) << code;
    EXPECT_EQ(scan_code_map[0x1E], 43);
    EXPECT_EQ(scan_code_map[0x00], no_key);
}

TEST_F(SnapshotTest, LoadLeavesSoundRingAndLightPenAlone)
{
    set_sound_level(0x80);
    store_sample(100, 0x33);
    sample_ring.write_index.store(1234);
    light_pen.mouse_x.store(77);
    light_pen.left_button.store(1);
    ASSERT_EQ(load(mr5_bytes(patterned_image())), SnapshotRead::loaded);
    EXPECT_EQ(current_sound_level(), 0x80);
    EXPECT_EQ(load_sample(100), 0x33);
    EXPECT_EQ(sample_ring.write_index.load(), 1234u);
    EXPECT_EQ(light_pen.mouse_x.load(), 77u);
    EXPECT_EQ(light_pen.left_button.load(), 1u);
}

TEST_F(SnapshotTest, CancelledDialogChangesNothing)
{
    fill_machine_before(0x5A);
    set_key(12, 1);
    scan_code_map[0x1E] = 3;
    MachineMemory machine_before = machine;
    CpuState cpu_before = cpu;
    headless_queue_dialog_cancel();

    EXPECT_EQ(load_snapshot(), DialogOutcome::cancelled);
    EXPECT_EQ(0, std::memcmp(&machine, &machine_before, sizeof machine));
    EXPECT_EQ(0, std::memcmp(&cpu, &cpu_before, sizeof cpu));
    EXPECT_TRUE(key_down(12));
    EXPECT_EQ(scan_code_map[0x1E], 3);
    EXPECT_TRUE(headless_messages().empty());
    EXPECT_EQ(headless_dialog_count(), 1);
    EXPECT_EQ(headless_last_dialog_directory(), "/opt/mo5/bin/");
}

// Anything that is not a regular file counts as a file that cannot be opened: one
// fatal report, then the load goes on with nothing read. A FIFO without a writer
// must not hang the open.
TEST_F(SnapshotTest, PathsThatCannotBeReadAreReportedAndTheLoadGoesOn)
{
    struct Unreadable {
        const char* name;
        std::string (*make)(const TempDir&);
    };
    const Unreadable cases[] = {
        {"missing file", [](const TempDir& d) { return d.file("missing.mr5"); }},
        {"directory", [](const TempDir& d) {
             std::filesystem::create_directory(d.file("dir.mr5"));
             return d.file("dir.mr5");
         }},
#ifdef _WIN32
        {"character device", [](const TempDir&) { return std::string("NUL"); }},
        {"pipe without server", [](const TempDir&) { return std::string("\\\\.\\pipe\\mo5-no-such-pipe"); }},
        // A pipe whose server waits for a client: it opens, but it is not a disk file.
        {"pipe with server", [](const TempDir&) {
             static HANDLE server = CreateNamedPipeA("\\\\.\\pipe\\mo5-test-pipe", PIPE_ACCESS_OUTBOUND,
                                                     PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
             (void)server;
             return std::string("\\\\.\\pipe\\mo5-test-pipe");
         }},
        {"path longer than MAX_PATH", [](const TempDir& d) { return d.file(std::string(300, 'x') + ".mr5"); }},
#else
        {"fifo without writer", [](const TempDir& d) {
             ::mkfifo(d.file("fifo.mr5").c_str(), 0600);
             return d.file("fifo.mr5");
         }},
        {"socket", [](const TempDir& d) {
             std::string path = d.file("sock.mr5");
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
             ::close(fd);
             return path;
         }},
        {"character device that never ends", [](const TempDir&) { return std::string("/dev/zero"); }},
        {"character device that is always empty", [](const TempDir&) { return std::string("/dev/null"); }},
        {"symlink loop", [](const TempDir& d) {
             std::filesystem::create_symlink(d.file("loop_b.mr5"), d.file("loop_a.mr5"));
             std::filesystem::create_symlink(d.file("loop_a.mr5"), d.file("loop_b.mr5"));
             return d.file("loop_a.mr5");
         }},
        {"path of 4096 characters", [](const TempDir& d) {
             std::string path = d.write("snap.mr5", mr5_bytes(patterned_image()));
             return path_of_length(path, 4096);
         }},
#endif
        {"empty path", [](const TempDir&) { return std::string(); }},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        reset_for_test();
        fill_machine_before(0x5A);
        set_key(5, 1);
        std::string path = c.make(dir);
        headless_queue_dialog_path(path);

        EXPECT_EQ(load_snapshot(), DialogOutcome::file_chosen);
        std::vector<HeadlessMessage> messages = headless_messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, " Tarvik - Fatal error");
        EXPECT_EQ(messages[0].text, "MR5 file open error");
        EXPECT_EQ(messages[0].kind, MessageKind::fatal);
        EXPECT_EQ(headless_close_request_count(), 1);

        EXPECT_EQ(machine.ram[0], 0x5A);
        EXPECT_EQ(machine.colour_plane[0], 0x5A);
        EXPECT_EQ(cpu.PC.w, 0xABCD);
        EXPECT_EQ(cpu.CC, 0x10);
        EXPECT_EQ(cpu.D.w, 0xA1B2);
        EXPECT_FALSE(key_down(5));
        EXPECT_EQ(mem_read(0xF548), 0x52);
        EXPECT_EQ(machine.game_ddrb, 0x3F);

        // The reader only tells; the File command's loader reports.
        EXPECT_EQ(load_snapshot_file(path), SnapshotRead::cannot_open);
        EXPECT_EQ(headless_messages().size(), 1u);
    }
}

TEST_F(SnapshotTest, BytesBeyondTheAnnouncedBanksAreNeverRead)
{
    Mr5Image image = patterned_image();
    image.memory[0xA7CB] = 0x24;
    image.banks = {filled_bank(1), filled_bank(2)};
    ASSERT_EQ(load(mr5_bytes(image)), SnapshotRead::loaded);
    EXPECT_EQ(machine.cart_banks[0], image.banks[0][0]);
    EXPECT_EQ(machine.cart_banks[cart_bank_size], 0);  // slot of bank 5 untouched
}

#ifdef _WIN32
// Names in UTF-8 open whatever the letters; up to MAX_PATH characters with the
// terminator, as the system counts them (UTF-16 units), not bytes. A longer name of a
// file that is there is refused, as on a system that takes no longer names.
TEST_F(SnapshotTest, NamesOpenInUtf8UpToMaxPathCharacters)
{
    struct NameCase {
        const char* name;
        std::string letter;  // the name's filler, repeated
        size_t characters;   // of the whole path, without the terminator; 0: as it is
        bool opens;
    };
    const NameCase cases[] = {
        {"letters of no single code page", "démo-日本", 0, true},
        {"259 ASCII characters", "x", MAX_PATH - 1, true},
        {"259 characters, most of them 3 bytes", "日", MAX_PATH - 1, true},
        {"260 ASCII characters", "x", MAX_PATH, false},
        {"260 characters outside ASCII", "日", MAX_PATH, false},
    };
    // The path as the wide calls take it, whatever its length.
    auto long_path = [](const std::string& path) {
        std::wstring wide = L"\\\\?\\";
        int units = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
        wide.resize(4 + static_cast<size_t>(units));
        MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data() + 4, units);
        wide.pop_back();  // the terminator
        return wide;
    };
    auto characters_of = [](const std::string& path) {
        return static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0) - 1);
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset_for_test();
        // The filler in folders of at most 60 letters: the file system below Wine takes
        // 255 bytes a name.
        std::string path = dir.file("");
        for (int folder = 0; c.characters != 0; ++folder) {
            path += 'd';
            path += std::to_string(folder);
            path += '-';
            size_t left = c.characters - characters_of(path) - 4;  // ".mr5"
            for (size_t i = 0; i < std::min<size_t>(left, 60); ++i)
                path += c.letter;
            if (left <= 60)
                break;
            path += "\\";
            CreateDirectoryW(long_path(path).c_str(), nullptr);
        }
        path += (c.characters == 0 ? c.letter : "") + ".mr5";
        if (c.characters != 0) {
            ASSERT_EQ(characters_of(path), c.characters);
        }
        std::vector<uint8_t> bytes = mr5_bytes(patterned_image());
        HANDLE file = CreateFileW(long_path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        ASSERT_EQ(written, bytes.size());

        EXPECT_EQ(load_snapshot_file(path), c.opens ? SnapshotRead::loaded : SnapshotRead::cannot_open);
        if (c.opens) {
            EXPECT_EQ(cpu.PC.w, 0x99AA);
            EXPECT_EQ(machine.ram[0x1234], bytes[0x1234]);
        }
    }
}
#endif

#ifndef _WIN32
// The POSIX file system's own edge cases: odd names, holes, a file that changes under
// the reader.

// Names that open although they are odd: bytes that are not UTF-8, and the longest
// path the system takes.
TEST_F(SnapshotTest, OddPathsThatOpenAreLoaded)
{
    const std::string paths[] = {
        dir.file("snap\xff\xfe\x80.mr5"),
        path_of_length(dir.file("long.mr5"), 4095),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path.size());
        reset_for_test();
        std::vector<uint8_t> bytes = mr5_bytes(patterned_image());
        std::string name = path.substr(path.rfind('/') + 1);
        dir.write(name, bytes);
        headless_queue_dialog_path(path);
        ASSERT_EQ(load_snapshot(), DialogOutcome::file_chosen);
        EXPECT_TRUE(headless_messages().empty());
        EXPECT_EQ(cpu.PC.w, 0x99AA);
        EXPECT_EQ(machine.ram[0x1234], bytes[0x1234]);
    }
}

// A 4 GiB file, almost all of it a hole: seven banks announced, four loaded, and the
// load reads no further than the fourth.
TEST_F(SnapshotTest, SparseFileOfFourGibibytesLoadsItsFirstBanks)
{
    Mr5Image image = patterned_image();
    image.memory[0xA7CB] = 0xE6;
    for (int b = 0; b < 4; ++b)
        image.banks.push_back(filled_bank(static_cast<uint8_t>(0x10 * (b + 1))));
    std::string path = dir.write("huge.mr5", mr5_bytes(image));
    ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);
    std::memset(machine.cart_banks, 0x5A, sizeof machine.cart_banks);
    headless_queue_dialog_path(path);

    ASSERT_EQ(load_snapshot(), DialogOutcome::file_chosen);
    EXPECT_TRUE(headless_messages().empty());
    for (int slot = 0; slot < cart_bank_count; ++slot)
        ASSERT_EQ(0, std::memcmp(machine.cart_banks + slot * cart_bank_size, image.banks[slot].data(),
                                 cart_bank_size)) << slot;
    EXPECT_EQ(machine.cart_bank, CartBank::bank6);
    EXPECT_EQ(cpu.PC.w, 0x99AA);
}

struct ShrinkCase {
    int at_read;         // the loader's reads: 1 RAM, 2 I/O page, 3 0xB000 area, 4 ROM,
                         // 5 colour plane, 6-19 the register bytes one by one
    off_t new_length;
    size_t loaded;       // the bytes the load gets: those read before, then what is left
};

// A file cut short between two reads of the loader (deterministically, see
// shrinking_file.h): what was read stays, each later read gets only what the file
// still holds, and the load completes as for a short file.
TEST_F(SnapshotTest, FileShrinkingWhileItIsReadLoadsWhatWasThere)
{
    const ShrinkCase cases[] = {
        {1, 20000, 20000},     // before anything is read
        {2, 30000, 40960},     // below what was already read: the rest reads nothing
        {2, 43000, 43000},     // inside the I/O page
        {5, 0, 0x10000},       // to nothing before the colour plane
        {8, 0x12004, 0x12004}, // between two register bytes
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "read " << c.at_read << " length " << c.new_length);
        reset_for_test();
        fill_machine_before(0x5A);
        std::vector<uint8_t> bytes = mr5_bytes(patterned_image());
        std::string path = dir.write("shrinking.mr5", bytes);
        ShrinkingFile shrinking;
        if (!shrinking.start(path, c.at_read, c.new_length))
            GTEST_SKIP() << "fanotify permission events need CAP_SYS_ADMIN";
        headless_queue_dialog_path(path);
        ASSERT_EQ(load_snapshot(), DialogOutcome::file_chosen);
        expect_loaded_up_to(bytes, c.loaded);
    }
}
#endif

// Files of 73744 + n x 16384 bytes (two filler bytes and n banks) for every n the bank
// register can announce, with the count in its bits 5-7 equal to n, one less and one
// more. Whole banks come from the file, a bank the file does not hold keeps its old
// contents, and no more than four are ever written.
TEST_F(SnapshotTest, EveryBankCountWithMatchingAndMismatchingFileSizes)
{
    for (int in_file = 0; in_file <= 7; ++in_file) {
        for (int announced : {in_file - 1, in_file, in_file + 1}) {
            if (announced < 0 || announced > 7)
                continue;
            SCOPED_TRACE(testing::Message() << in_file << " banks in the file, " << announced << " announced");
            reset_for_test();
            std::memset(machine.cart_banks, 0x5A, sizeof machine.cart_banks);
            Mr5Image image = patterned_image();
            uint8_t selector = static_cast<uint8_t>(4 + (in_file + announced) % 4);
            image.memory[0xA7CB] = static_cast<uint8_t>(announced << 5 | selector);
            std::vector<uint8_t> bytes = mr5_bytes(image);
            bytes.resize(0x12010);  // the filler bytes even without banks
            for (int b = 0; b < in_file; ++b) {
                std::vector<uint8_t> bank = filled_bank(static_cast<uint8_t>(0x10 * (b + 1)));
                bytes.insert(bytes.end(), bank.begin(), bank.end());
            }
            ASSERT_EQ(bytes.size(), 73744u + in_file * 16384u);
            ASSERT_EQ(load(bytes), SnapshotRead::loaded);

            int loaded = std::min({announced, in_file, cart_bank_count});
            for (int slot = 0; slot < cart_bank_count; ++slot) {
                const uint8_t* bank = machine.cart_banks + slot * cart_bank_size;
                if (slot < loaded) {
                    ASSERT_EQ(0, std::memcmp(bank, bytes.data() + 0x12010 + slot * cart_bank_size, cart_bank_size))
                        << slot;
                } else {
                    ASSERT_EQ(bank[0], 0x5A) << slot;
                    ASSERT_EQ(bank[cart_bank_size - 1], 0x5A) << slot;
                }
            }
            CartBank expected = announced == 0 ? CartBank::internal : static_cast<CartBank>(selector);
            EXPECT_EQ(machine.cart_bank, expected);
            EXPECT_EQ(cpu.PC.w, 0x99AA);
            EXPECT_TRUE(headless_messages().empty());
        }
    }
}

}  // namespace
