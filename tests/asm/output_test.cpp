// The files mo5-asm writes: the MR5 layout, the raw binary and the listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "run_mo5.h"
#include "test_machine.h"

namespace {

// Assembles small programs with the real executable and checks the files it writes byte by byte,
// or text line by line for the listing. The constants give the places in a snapshot: 64 KB of
// image from 0, the colour plane from 0x10000, the registers from 0x12000 and any extra banks
// after them. The last tests hand the snapshot to the emulator's command-line runner and read
// memory back, so writer and reader are tried together.
constexpr size_t registers_offset = 0x12000;
// A snapshot without extra banks: 0x10000 image bytes, 0x2000 colour bytes and 14 register bytes
// make 73742.
constexpr size_t snapshot_size = 73742;
// Two bytes lie between the end of the registers at 0x1200E and the first bank, so a file with n
// banks has 73744 + n * 16384 bytes.
constexpr size_t banks_offset = 0x12010;
constexpr size_t bank_size = 16384;

RunResult run_asm(const std::vector<std::string>& args) { return run_executable(MO5_ASM_PATH, args); }

// Converts to unsigned bytes so that values from 0x80 up compare as written; where char is signed,
// 0x86 would otherwise read as -122.
std::vector<uint8_t> read_bytes(const std::string& path)
{
    std::string text = read_text_file(path);
    return {text.begin(), text.end()};
}

TEST(Mr5Output, ImageColourPlaneAndRegistersLowByteFirst)
{
    TempDir dir;
    std::string source = write_text(dir, "prog.s",
                                    "        ORG $3000\n"
                                    "start   LDA #$5A\n"
                                    "        SECTION COLOUR\n"
                                    "        ORG $0100\n"
                                    "        FCB $C7\n"
                                    "        END start\n");
    // Every register gets a different value, so two swapped fields cannot go unnoticed. PC has no
    // option here and comes from END start.
    RunResult run = run_asm({"--s", "0x9F00", "--u=0x1234", "--x", "0x5678", "--y", "0x9ABC", "--a", "1", "--b", "2",
                             "--cc", "0x10", "--dp", "0x20", source});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    std::vector<uint8_t> file = read_bytes(dir.file("prog.mr5"));  // SOURCE with .mr5
    ASSERT_EQ(file.size(), snapshot_size);
    EXPECT_EQ(file[0x3000], 0x86);
    EXPECT_EQ(file[0x3001], 0x5A);
    EXPECT_EQ(file[0x0100], 0x00);  // the colour plane is not the image
    EXPECT_EQ(file[0x10000 + 0x0100], 0xC7);
    EXPECT_EQ(file[0xA7CB], 0x00);  // no extra banks
    // The order is A, B, CC, DP, then X, Y, U, S and PC with the low byte first: X = 0x5678 is
    // stored as 78 56.
    const std::vector<uint8_t> registers = {0x01, 0x02, 0x10, 0x20, 0x78, 0x56, 0xBC, 0x9A,
                                            0x34, 0x12, 0x00, 0x9F, 0x00, 0x30};
    // The range runs to the end of the file, so the comparison also proves that nothing follows
    // PC.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + registers_offset, file.end()), registers);
}

TEST(Mr5Output, StartIsPcOptionThenEndThenTheFirstByte)
{
    TempDir dir;
    // Assembles the text and returns the PC stored in the snapshot, or -1 if the file has the
    // wrong size. It checks with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    auto pc_of = [&](const std::string& text, std::vector<std::string> args) {
        std::string source = write_text(dir, "p.s", text);
        args.push_back(source);
        RunResult run = run_asm(args);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        std::vector<uint8_t> file = read_bytes(dir.file("p.mr5"));
        // PC is the last pair of register bytes, low then high: 0x01 and 0x40 give 0x4001.
        return file.size() == snapshot_size ? file[registers_offset + 12] | file[registers_offset + 13] << 8 : -1;
    };
    EXPECT_EQ(pc_of("        ORG $4000\n        NOP\nhere    NOP\n        END here\n", {"--pc", "0x5000"}), 0x5000);
    EXPECT_EQ(pc_of("        ORG $4000\n        NOP\nhere    NOP\n        END here\n", {}), 0x4001);
    // RMB reserves $4000-$4001 without producing bytes, so the first byte is the NOP at $4002. The
    // lower address $3000 does not win, because source order decides.
    EXPECT_EQ(pc_of("        ORG $4000\n        RMB 2\n        NOP\n        ORG $3000\n        NOP\n", {}), 0x4002);
    // the default CC masks both interrupts
    std::vector<uint8_t> file = read_bytes(dir.file("p.mr5"));
    // The file is the one left by the last call, which passed no options. 0x50 sets bits 4 and 6
    // of CC, the masks for IRQ and FIRQ.
    EXPECT_EQ(file[registers_offset + 2], 0x50);
}

TEST(Mr5Output, ExtraBanksFollowTheRegistersAndAreAnnouncedAtA7CB)
{
    TempDir dir;
    std::string source = write_text(dir, "banks.s",
                                    "        ORG $3000\n"
                                    "        NOP\n"
                                    "        SECTION BANK4\n"
                                    "        FCB $44\n"
                                    "        SECTION BANK6\n"
                                    "        ORG $EFFF\n"
                                    "        FCB $66\n");
    ASSERT_EQ(run_asm({"-o", dir.file("out.mr5"), source}).exit_code, 0);
    std::vector<uint8_t> file = read_bytes(dir.file("out.mr5"));
    // The source never mentions bank 5, but banks are stored in sequence from 4, so reaching bank
    // 6 takes three of them and bank 5 is filled with zeros.
    ASSERT_EQ(file.size(), 73744 + 3 * bank_size);  // banks 4, 5 and 6
    EXPECT_EQ(file[0xA7CB], 3 << 5);
    EXPECT_EQ(file[banks_offset], 0x44);
    EXPECT_EQ(file[banks_offset + bank_size], 0x00);
    // $EFFF is the last address of the bank window, so this byte ends bank 6 and the file.
    EXPECT_EQ(file[banks_offset + 3 * bank_size - 1], 0x66);
}

TEST(Mr5Output, BankRegisterAssembledBySourceDecidesTheBankCount)
{
    TempDir dir;
    std::string source = write_text(dir, "banks.s",
                                    "        ORG $A7CB\n"
                                    "        FCB $85\n"  // four banks, bank 5 selected
                                    "        SECTION BANK4\n"
                                    "        FCB $44\n");
    ASSERT_EQ(run_asm({source}).exit_code, 0);
    std::vector<uint8_t> file = read_bytes(dir.file("banks.mr5"));
    // $85 is binary 100 00101, and its top three bits ask for four banks. All four are written
    // although only bank 4 has content.
    ASSERT_EQ(file.size(), 73744 + 4 * bank_size);
    EXPECT_EQ(file[0xA7CB], 0x85);
    EXPECT_EQ(file[banks_offset], 0x44);
}

TEST(BinaryOutput, FromTheLowestToTheHighestAddressWithZeroGaps)
{
    TempDir dir;
    std::string source = write_text(dir, "raw.s",
                                    "        ORG $2005\n"
                                    "        FCB 5\n"
                                    "        ORG $2000\n"
                                    "        FCB 1\n"
                                    "        RMB 2\n"
                                    "        FCB 3\n");
    RunResult run = run_asm({"--bin", source});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // $2000 holds 1, the two reserved bytes and the untouched $2004 become 0, and $2005 holds 5
    // although it was assembled first.
    EXPECT_EQ(read_bytes(dir.file("raw.bin")), (std::vector<uint8_t>{1, 0, 0, 3, 0, 5}));
}

TEST(Listing, AddressBytesAndSourceLine)
{
    TempDir dir;
    std::string source = write_text(dir, "l.s",
                                    "* demo\n"
                                    "        ORG $C000\n"
                                    "start   LDX #$1234\n"
                                    "count   EQU 16\n"
                                    "        FCC /ABCDEFG/\n"
                                    "        BRA start\n");
    RunResult run = run_asm({"--list", dir.file("l.lst"), source});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The byte column holds five bytes, so the seven of FCC continue on a line with its own
    // address, $C003 + 5 = $C008, and no source text. EQU produces no bytes and shows its value
    // after "=". BRA ends at $C00C, hence the offset -12, or F4.
    EXPECT_EQ(read_text_file(dir.file("l.lst")),
              "                      * demo\n"
              "C000                          ORG $C000\n"
              "C000  8E 12 34        start   LDX #$1234\n"
              "      = 0010          count   EQU 16\n"
              "C003  41 42 43 44 45          FCC /ABCDEFG/\n"
              "C008  46 47\n"
              "C00A  20 F4                   BRA start\n");
}

TEST(Output, AssembledProgramRunsInMo5Run)
{
    TempDir dir;
    std::string source = write_text(dir, "run.s",
                                    "        ORG $3000\n"
                                    "start   LDS #$9F00\n"
                                    "        LDD #$1234\n"
                                    "        STD result\n"
                                    "done    BRA done\n"
                                    "result  RMB 2\n"
                                    "        END start\n");
    ASSERT_EQ(run_asm({source}).exit_code, 0);
    // The instructions take 4, 3, 3 and 2 bytes, which puts result at $300C. The branch to itself
    // keeps the processor from running on into that data while the frame completes.
    RunResult run = run_mo5({"--frames", "1", "--peek", "0x300C:2", dir.file("run.mr5")});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "300C: 12 34\n");
}

// Names in UTF-8 with letters of no single ANSI code page: the source, an included
// file, the listing and the snapshot, which mo5-run then runs.
TEST(Output, NamesOutsideAsciiAreReadAndWrittenAsNamed)
{
    TempDir dir;
    write_text(dir, "définitions-日本.s", "valeur  EQU $4321\n");
    std::string source = write_text(dir, "programme-日本.s",
                                    "        INCLUDE \"définitions-日本.s\"\n"
                                    "        ORG $3000\n"
                                    "start   LDS #$9F00\n"
                                    "        LDD #valeur\n"
                                    "        STD result\n"
                                    "done    BRA done\n"
                                    "result  RMB 2\n"
                                    "        END start\n");
    std::string snapshot = dir.file("instantané-日本.mr5");
    std::string listing = dir.file("liste-日本.lst");
    RunResult assembled = run_asm({"--list", listing, "-o", snapshot, source});
    ASSERT_EQ(assembled.exit_code, 0) << assembled.err;
    EXPECT_NE(read_text_file(listing).find("LDD #valeur"), std::string::npos);
    RunResult run = run_mo5({"--frames", "1", "--peek", "0x300C:2", snapshot});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "300C: 43 21\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        names.push_back(utf8_string(entry.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"définitions-日本.s", "instantané-日本.mr5", "liste-日本.lst",
                                               "programme-日本.s"}));
}

}  // namespace
