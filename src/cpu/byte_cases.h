// EVERY_BYTE_CASE(M) expands M(0x00) to M(0xFF): the cases of a switch that turns a byte
// read at run time into a template argument, so that each case is compiled for its byte.
#pragma once

#define BYTE_CASES_4(M, n) M(n) M(n + 1) M(n + 2) M(n + 3)
#define BYTE_CASES_16(M, n) BYTE_CASES_4(M, n) BYTE_CASES_4(M, n + 4) BYTE_CASES_4(M, n + 8) BYTE_CASES_4(M, n + 12)
#define BYTE_CASES_64(M, n) \
    BYTE_CASES_16(M, n) BYTE_CASES_16(M, n + 16) BYTE_CASES_16(M, n + 32) BYTE_CASES_16(M, n + 48)
#define EVERY_BYTE_CASE(M) \
    BYTE_CASES_64(M, 0x00) BYTE_CASES_64(M, 0x40) BYTE_CASES_64(M, 0x80) BYTE_CASES_64(M, 0xC0)
