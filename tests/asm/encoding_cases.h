// The assembler's encoding tables: every opcode of the datasheet in each of its modes
// and lines of each operand form with the bytes they assemble to, written out by hand.
// The encoding tests check the assembler against them; the disassembler's tests check
// that every one of them comes back from the bytes.
#pragma once

// The opcode grid of the datasheet, in its order: the opcode of each mode, "" where
// the instruction has no such mode.
struct OpcodeRow {
    const char* mnemonic;
    const char* immediate;  // 8- or 16-bit by the register
    const char* direct;
    const char* indexed;
    const char* extended;
    bool word = false;  // 16-bit immediate
};

inline const OpcodeRow memory_rows[] = {
    {"NEG", "", "00", "60", "70"},       {"COM", "", "03", "63", "73"},
    {"LSR", "", "04", "64", "74"},       {"ROR", "", "06", "66", "76"},
    {"ASR", "", "07", "67", "77"},       {"ASL", "", "08", "68", "78"},
    {"LSL", "", "08", "68", "78"},       {"ROL", "", "09", "69", "79"},
    {"DEC", "", "0A", "6A", "7A"},       {"INC", "", "0C", "6C", "7C"},
    {"TST", "", "0D", "6D", "7D"},       {"JMP", "", "0E", "6E", "7E"},
    {"CLR", "", "0F", "6F", "7F"},
    {"ORCC", "1A", "", "", ""},          {"ANDCC", "1C", "", "", ""},
    {"CWAI", "3C", "", "", ""},
    {"LEAX", "", "", "30", ""},          {"LEAY", "", "", "31", ""},
    {"LEAS", "", "", "32", ""},          {"LEAU", "", "", "33", ""},
    {"SUBA", "80", "90", "A0", "B0"},    {"CMPA", "81", "91", "A1", "B1"},
    {"SBCA", "82", "92", "A2", "B2"},    {"SUBD", "83", "93", "A3", "B3", true},
    {"ANDA", "84", "94", "A4", "B4"},    {"BITA", "85", "95", "A5", "B5"},
    {"LDA", "86", "96", "A6", "B6"},     {"STA", "", "97", "A7", "B7"},
    {"EORA", "88", "98", "A8", "B8"},    {"ADCA", "89", "99", "A9", "B9"},
    {"ORA", "8A", "9A", "AA", "BA"},     {"ADDA", "8B", "9B", "AB", "BB"},
    {"CMPX", "8C", "9C", "AC", "BC", true},
    {"JSR", "", "9D", "AD", "BD"},
    {"LDX", "8E", "9E", "AE", "BE", true},
    {"STX", "", "9F", "AF", "BF"},
    {"SUBB", "C0", "D0", "E0", "F0"},    {"CMPB", "C1", "D1", "E1", "F1"},
    {"SBCB", "C2", "D2", "E2", "F2"},    {"ADDD", "C3", "D3", "E3", "F3", true},
    {"ANDB", "C4", "D4", "E4", "F4"},    {"BITB", "C5", "D5", "E5", "F5"},
    {"LDB", "C6", "D6", "E6", "F6"},     {"STB", "", "D7", "E7", "F7"},
    {"EORB", "C8", "D8", "E8", "F8"},    {"ADCB", "C9", "D9", "E9", "F9"},
    {"ORB", "CA", "DA", "EA", "FA"},     {"ADDB", "CB", "DB", "EB", "FB"},
    {"LDD", "CC", "DC", "EC", "FC", true},
    {"STD", "", "DD", "ED", "FD"},
    {"LDU", "CE", "DE", "EE", "FE", true},
    {"STU", "", "DF", "EF", "FF"},
    // page 0x10
    {"CMPD", "10 83", "10 93", "10 A3", "10 B3", true},
    {"CMPY", "10 8C", "10 9C", "10 AC", "10 BC", true},
    {"LDY", "10 8E", "10 9E", "10 AE", "10 BE", true},
    {"STY", "", "10 9F", "10 AF", "10 BF"},
    {"LDS", "10 CE", "10 DE", "10 EE", "10 FE", true},
    {"STS", "", "10 DF", "10 EF", "10 FF"},
    // page 0x11
    {"CMPU", "11 83", "11 93", "11 A3", "11 B3", true},
    {"CMPS", "11 8C", "11 9C", "11 AC", "11 BC", true},
};

struct LineCase {
    const char* line;
    const char* bytes;
};

inline const LineCase inherent_cases[] = {
    {"NOP", "12"},   {"SYNC", "13"},  {"DAA", "19"},   {"SEX", "1D"},   {"RTS", "39"},   {"ABX", "3A"},
    {"RTI", "3B"},   {"MUL", "3D"},   {"SWI", "3F"},   {"SWI2", "10 3F"}, {"SWI3", "11 3F"},
    {"NEGA", "40"},  {"COMA", "43"},  {"LSRA", "44"},  {"RORA", "46"},  {"ASRA", "47"},  {"ASLA", "48"},
    {"LSLA", "48"},  {"ROLA", "49"},  {"DECA", "4A"},  {"INCA", "4C"},  {"TSTA", "4D"},  {"CLRA", "4F"},
    {"NEGB", "50"},  {"COMB", "53"},  {"LSRB", "54"},  {"RORB", "56"},  {"ASRB", "57"},  {"ASLB", "58"},
    {"LSLB", "58"},  {"ROLB", "59"},  {"DECB", "5A"},  {"INCB", "5C"},  {"TSTB", "5D"},  {"CLRB", "5F"},
    // lower case, and a comment after an inherent instruction
    {"nop", "12"},   {"RTS   return to the caller", "39"},
};

inline const LineCase branch_cases[] = {
    // at 0x3000: * is the branch itself
    {"BRA *", "20 FE"},  {"BRN *", "21 FE"},  {"BHI *", "22 FE"},  {"BLS *", "23 FE"},
    {"BCC *", "24 FE"},  {"BHS *", "24 FE"},  {"BCS *", "25 FE"},  {"BLO *", "25 FE"},
    {"BNE *", "26 FE"},  {"BEQ *", "27 FE"},  {"BVC *", "28 FE"},  {"BVS *", "29 FE"},
    {"BPL *", "2A FE"},  {"BMI *", "2B FE"},  {"BGE *", "2C FE"},  {"BLT *", "2D FE"},
    {"BGT *", "2E FE"},  {"BLE *", "2F FE"},  {"BSR *", "8D FE"},
    {"BRA *+2", "20 00"}, {"BRA $3081", "20 7F"}, {"BRA $2F82", "20 80"},
    {"LBRA *", "16 FF FD"}, {"LBSR *", "17 FF FD"}, {"LBRA $4003", "16 10 00"},
    {"LBSR $2000", "17 EF FD"}, {"LBRA $B002", "16 7F FF"}, {"LBRA $B003", "16 80 00"},
    {"LBRN *", "10 21 FF FC"}, {"LBHI *", "10 22 FF FC"}, {"LBLS *", "10 23 FF FC"},
    {"LBCC *", "10 24 FF FC"}, {"LBHS *", "10 24 FF FC"}, {"LBCS *", "10 25 FF FC"},
    {"LBLO *", "10 25 FF FC"}, {"LBNE *", "10 26 FF FC"}, {"LBEQ *", "10 27 FF FC"},
    {"LBVC *", "10 28 FF FC"}, {"LBVS *", "10 29 FF FC"}, {"LBPL *", "10 2A FF FC"},
    {"LBMI *", "10 2B FF FC"}, {"LBGE *", "10 2C FF FC"}, {"LBLT *", "10 2D FF FC"},
    {"LBGT *", "10 2E FF FC"}, {"LBLE *", "10 2F FF FC"}, {"LBEQ $3104", "10 27 01 00"},
};

// The indexed postbyte 1RRI_mode (RR: X 00, Y 01, U 10, S 11) and 0RRnnnnn for 5 bits.
inline const LineCase indexed_cases[] = {
    {"LDA ,X", "A6 84"},          {"LDA ,Y", "A6 A4"},         {"LDA ,U", "A6 C4"},
    {"LDA ,S", "A6 E4"},          {"LDA 0,X", "A6 84"},
    // 5-bit offsets
    {"LDA 1,X", "A6 01"},         {"LDA -1,Y", "A6 3F"},       {"LDA 15,U", "A6 4F"},
    {"LDA -16,S", "A6 70"},
    // 8-bit offsets
    {"LDA 16,X", "A6 88 10"},     {"LDA -17,X", "A6 88 EF"},   {"LDA 127,Y", "A6 A8 7F"},
    {"LDA -128,U", "A6 C8 80"},   {"LDA <1,S", "A6 E8 01"},
    // 16-bit offsets
    {"LDA 128,S", "A6 E9 00 80"}, {"LDA -129,X", "A6 89 FF 7F"}, {"LDA $C000,Y", "A6 A9 C0 00"},
    {"LDA >1,X", "A6 89 00 01"},  {"LDA >0,U", "A6 C9 00 00"},
    // accumulator offsets
    {"LDA A,X", "A6 86"},         {"LDA B,Y", "A6 A5"},        {"LDA D,U", "A6 CB"},
    {"LDA a,s", "A6 E6"},
    // auto increment and decrement
    {"LDA ,X+", "A6 80"},         {"LDA ,Y++", "A6 A1"},       {"LDA ,-U", "A6 C2"},
    {"LDA ,--S", "A6 E3"},
    // indirect: no 5-bit offsets
    {"LDA [,X]", "A6 94"},        {"LDA [0,Y]", "A6 B4"},      {"LDA [1,X]", "A6 98 01"},
    {"LDA [-16,Y]", "A6 B8 F0"},  {"LDA [200,U]", "A6 D9 00 C8"}, {"LDA [>1,S]", "A6 F9 00 01"},
    {"LDA [A,X]", "A6 96"},       {"LDA [B,X]", "A6 95"},      {"LDA [D,S]", "A6 FB"},
    {"LDA [,X++]", "A6 91"},      {"LDA [,--Y]", "A6 B3"},
    // extended indirect
    {"LDA [$1234]", "A6 9F 12 34"}, {"JMP [$FFFE]", "6E 9F FF FE"},
    // PC-relative at 0x3000: the offset counts from the next instruction
    {"LDA *,PCR", "A6 8C FD"},    {"LDA $3082,PCR", "A6 8C 7F"}, {"LDA $2F83,PCR", "A6 8C 80"},
    {"LDA $3083,PCR", "A6 8D 00 7F"}, {"LDA $2F82,PCR", "A6 8D FF 7E"}, {"LDA >*,PCR", "A6 8D FF FC"},
    {"LDA <*,PCR", "A6 8C FD"},   {"LDA [*,PCR]", "A6 9C FD"},   {"LDA [$4000,PCR]", "A6 9D 0F FC"},
    {"LDY *,PCR", "10 AE 8C FC"}, {"LEAX $3000,pcr", "30 8C FD"},
    // n,PC: the offset as written
    {"LDA 5,PC", "A6 8C 05"},     {"LDA 300,PC", "A6 8D 01 2C"},
    // on a prefixed page
    {"LDY [,X]", "10 AE 94"},     {"STS -2,U", "10 EF 5E"},    {"CMPU [$10,S]", "11 A3 F8 10"},
};

inline const LineCase direct_extended_cases[] = {
    {"LDA $34", "96 34"},        {"LDA $1234", "B6 12 34"},   {"LDA >$34", "B6 00 34"},
    {"LDA <$34", "96 34"},       {"JMP $FF", "0E FF"},        {"JMP $100", "7E 01 00"},
    {"LDA #-1", "86 FF"},        {"LDA #255", "86 FF"},       {"LDX #-1", "8E FF FF"},
    {"LDD #'A", "CC 00 41"},     {"LDB #-128", "C6 80"},      {"LDU #65535", "CE FF FF"},
};

inline const LineCase register_list_cases[] = {
    {"PSHS CC", "34 01"},  {"PSHS A", "34 02"},  {"PSHS B", "34 04"},  {"PSHS DP", "34 08"},
    {"PSHS X", "34 10"},   {"PSHS Y", "34 20"},  {"PSHS U", "34 40"},  {"PSHS PC", "34 80"},
    {"PSHS D", "34 06"},   {"PULS CC,A,B,DP,X,Y,U,PC", "35 FF"},       {"PSHU S", "36 40"},
    {"PULU A,B,X,Y,S,PC", "37 F6"}, {"PSHS #$FF", "34 FF"}, {"pshs a,b", "34 06"},
    {"PULS A, B", "35 06"},
};
