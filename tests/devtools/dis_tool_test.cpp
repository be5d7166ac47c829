// mo5-dis as its users run it: a snapshot or a binary in, source out that mo5-asm
// assembles to the same bytes; the demo whole, labels and names, and the errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "address_names.h"
#include "tool_runs.h"

namespace {

// Assembles the source to a raw binary at its lowest address, disassembles that and
// assembles the disassembly again: the same bytes.
void expect_binary_round_trip(const std::string& source, const std::vector<std::string>& asm_args,
                              const std::vector<std::string>& dis_args)
{
    TempDir dir;
    std::vector<std::string> first = asm_args;
    first.insert(first.end(), {"--bin", "-o", dir.file("first.bin"), source});
    RunResult assembled = run_asm(first);
    ASSERT_EQ(assembled.exit_code, 0) << assembled.err;
    std::vector<std::string> dis = dis_args;
    dis.insert(dis.end(), {"--bin", dir.file("first.bin")});
    RunResult disassembled = run_dis(dis);
    ASSERT_EQ(disassembled.exit_code, 0) << disassembled.err;
    std::string text = write_text(dir, "back.s", disassembled.out);
    RunResult again = run_asm({"--bin", "-o", dir.file("back.bin"), text});
    ASSERT_EQ(again.exit_code, 0) << again.err << disassembled.out.substr(0, 2000);
    EXPECT_TRUE(read_bytes(dir.file("first.bin")) == read_bytes(dir.file("back.bin"))) << source;
}

TEST(DisTool, TheDemoComesBackByteForByte)
{
    // The demo's code and data from 0xC000 to its vectors.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--org", "0xC000"},
                                                     std::vector<std::string>{"--org", "$C000", "--labels"}})
        expect_binary_round_trip(std::string(DEMO_SOURCE_DIR) + "/demo.s", {}, options);
}

TEST(DisTool, EachExampleComesBackByteForByte)
{
    for (const char* name : {"paint", "trails", "music"}) {
        SCOPED_TRACE(name);
        std::string source = std::string(MO5_EXAMPLES_SOURCE_DIR) + "/" + name + ".s";
        expect_binary_round_trip(source, {"-I", DEMO_SOURCE_DIR}, {"--org", "0xC000", "--labels"});
    }
}

// A snapshot from its PC up to the first 16 zero bytes, the demo's reset routine here,
// the handlers named after their vectors and the symbols of the listing in place of
// addresses.
TEST(DisTool, ASnapshotFromItsPcWithLabelsAndSymbols)
{
    TempDir dir;
    ASSERT_EQ(run_asm({"--list", dir.file("demo.lst"), "-o", dir.file("demo.mr5"),
                       std::string(DEMO_SOURCE_DIR) + "/demo.s"})
                  .exit_code,
              0);
    RunResult plain = run_dis({"--labels", dir.file("demo.mr5")});
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    std::vector<std::string> lines = squeezed_lines(plain.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 10), "* mo5-dis ");
    EXPECT_EQ(lines[1], "L_C000 EQU $C000");  // the jump target before the range
    EXPECT_EQ(lines[2], "ORG $F600");
    EXPECT_EQ(lines[3], "reset ORCC #$50 ; F600 1A 50");
    EXPECT_NE(plain.out.find("JMP     L_C000"), std::string::npos);
    EXPECT_NE(plain.out.find("irq     LDD     $2000"), std::string::npos);

    RunResult named = run_dis({"--symbols", dir.file("demo.lst"), dir.file("demo.mr5")});
    ASSERT_EQ(named.exit_code, 0) << named.err;
    EXPECT_NE(named.out.find("demo_start EQU     $C000"), std::string::npos) << named.out;
    EXPECT_NE(named.out.find("JMP     demo_start"), std::string::npos) << named.out;
    EXPECT_NE(named.out.find("irq_handler"), std::string::npos) << named.out;
    EXPECT_NE(named.out.find("LDD     frames"), std::string::npos) << named.out;
}

TEST(DisTool, FromToAndOrgChooseTheRange)
{
    TempDir dir;
    std::string bin = dir.write("code.bin", {0x86, 0x12, 0x12, 0x39});
    RunResult run = run_dis({"--bin", "--org", "0x4000", "--from", "0x4002", "--to", "16387", bin});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(squeezed_lines(run.out),
              (std::vector<std::string>{"* mo5-dis " + bin + ": $4002-$4003", "ORG $4002", "NOP ; 4002 12",
                                        "RTS ; 4003 39"}));
}

TEST(DisTool, BadInputIsRefusedWithTheReason)
{
    TempDir dir;
    std::string bin = dir.write("code.bin", {0x12, 0x12});
    std::string empty = dir.write("empty.bin", {});
    std::string small = dir.write("small.mr5", std::vector<uint8_t>(1000, 0));
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{}, "mo5-dis: no input file given"},
        {{"--org", "0x100", small}, "mo5-dis: --org is for a raw binary (--bin): a snapshot holds its addresses"},
        {{"--from", "0x10", "--to", "0x8", "--bin", bin}, "mo5-dis: --from is above --to"},
        {{"--from", "0x10000", bin}, "mo5-dis: bad address '0x10000' for --from (expected 0..0xFFFF)"},
        {{small}, "mo5-dis: " + small + " is no MR5 snapshot (1000 bytes, from 73742 to 139280 expected); "
                  "--bin reads a raw binary"},
        {{"--bin", empty}, "mo5-dis: " + empty + " is empty"},
        {{"--bin", "--org", "0xFFFF", bin}, "mo5-dis: " + bin + ": 2 bytes from $FFFF run past $FFFF"},
        {{"--bin", "--org", "0x100", "--to", "0x200", bin},
         "mo5-dis: the range $0100-$0200 is not within " + bin + " ($0100-$0101)"},
        {{"--symbols", bin, "--bin", bin},
         "mo5-dis: " + bin + ": no symbols (expected a listing of mo5-asm --list or a file of mo5-asm --symbols)"},
        {{dir.file("none.mr5")}, "mo5-dis: cannot read snapshot " + dir.file("none.mr5") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        RunResult run = run_dis(c.args);
        EXPECT_EQ(run.exit_code, 2) << c.error;
        EXPECT_EQ(run.err, c.error + "\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(DisTool, HelpNamesEveryOption)
{
    RunResult run = run_dis({"--help"});
    EXPECT_EQ(run.exit_code, 0);
    for (const char* option : {"--bin", "--org", "--from", "--to", "--labels", "--symbols"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// The names of a listing and of a symbol file: an address shows its label, else the
// last EQU of the source (a program's own after those of mo5.inc).
TEST(SymbolNames, FromAListingAndFromASymbolFile)
{
    TempDir dir;
    std::string source = write_text(dir, "p.s",
                                    "        INCLUDE \"mo5.inc\"\n"
                                    "counter EQU     $2000\n"
                                    "        ORG     $C000\n"
                                    "start   NOP\n"
                                    "begin   EQU     $C000\n"
                                    "loop:   BRA     loop\n");
    ASSERT_EQ(run_asm({"--list", dir.file("p.lst"), "--symbols", dir.file("p.sym"), source}).exit_code, 0);
    for (const char* file : {"p.lst", "p.sym"}) {
        AddressNames names;
        std::string error;
        ASSERT_TRUE(read_symbol_file(dir.file(file), names, error)) << error;
        EXPECT_EQ(*name_of(&names, 0xC000), "start") << file;
        EXPECT_EQ(*name_of(&names, 0xC001), "loop") << file;
        EXPECT_EQ(*name_of(&names, 0x2000), "counter") << file;  // not RAM
        EXPECT_EQ(*name_of(&names, 0xA7C0), "PORTA") << file;    // after its twin DDRA
        EXPECT_EQ(value_of_name(names, "begin"), 0xC000) << file;
        EXPECT_EQ(value_of_name(names, "KEY_SPACE"), 32) << file;
        EXPECT_EQ(value_of_name(names, "none"), std::nullopt) << file;
    }
}

}  // namespace
