// The bus: every processor access, routed through the memory map to plain memory, the
// video planes or the I/O registers.
#pragma once

#include <cstdint>
#include <cstring>

#include "machine/hot_inline.h"
#include "machine/memory_map.h"
#include "machine/video_memory.h"

// A big-endian word at a plain_word_to_read address.
HOT_INLINE uint16_t load_word(const uint8_t* word)
{
    uint16_t big_endian;
    std::memcpy(&big_endian, word, 2);
    return __builtin_bswap16(big_endian);
}

// Where a word at the address (below 0x10000) is, when both its bytes are in plain
// memory one after the other; null otherwise.
HOT_INLINE const uint8_t* plain_word_to_read(uint32_t address)
{
    const uint32_t offset = address & 0xFFF;
    if (const uint8_t* page = bus_map.read_word[address >> 12]) [[likely]]
        return page + offset;
    const uint8_t* page = bus_map.read[address >> 12];
    return page && offset != 0xFFF ? page + offset : nullptr;
}

HOT_INLINE uint8_t* plain_word_to_write(uint32_t address)
{
    const uint32_t offset = address & 0xFFF;
    if (uint8_t* page = bus_map.write_word[address >> 12]) [[likely]]
        return page + offset;
    uint8_t* page = bus_map.write[address >> 12];
    return page && offset != 0xFFF ? page + offset : nullptr;
}

uint8_t mem_read_slow(uint16_t address);
void mem_write_slow(uint16_t address, uint8_t value);
// The two byte accesses of a word that is not within one plain page. Out of line, so
// that the handlers' fast paths keep few values alive across a call.
uint16_t mem_read_word_slow(uint16_t address);
void mem_write_word_slow(uint16_t address, uint16_t value);

// The byte at the address; only the low 16 bits of the address count.
HOT_INLINE uint8_t mem_read(uint32_t address)
{
    address &= 0xFFFF;
    const uint8_t* page = bus_map.read[address >> 12];
    if (page) [[likely]]
        return page[address & 0xFFF];
    return mem_read_slow(static_cast<uint16_t>(address));
}

// Big-endian word: high byte at the address, low byte at the next one (wrapping).
HOT_INLINE uint16_t mem_read_word(uint32_t address)
{
    address &= 0xFFFF;
    if (const uint8_t* word = plain_word_to_read(address)) [[likely]]
        return load_word(word);
    return mem_read_word_slow(static_cast<uint16_t>(address));
}

HOT_INLINE void mem_write(uint32_t address, uint32_t value)
{
    address &= 0xFFFF;
    uint8_t* page = bus_map.write[address >> 12];
    if (page) [[likely]] {
        page[address & 0xFFF] = static_cast<uint8_t>(value);
        return;
    }
    if (address < 0x2000) {
        video_store(static_cast<uint16_t>(address), static_cast<uint8_t>(value));
        return;
    }
    mem_write_slow(static_cast<uint16_t>(address), static_cast<uint8_t>(value));
}

// A big-endian word at a plain_word_to_write address.
HOT_INLINE void store_word(uint8_t* word, uint32_t value)
{
    uint16_t big_endian = __builtin_bswap16(static_cast<uint16_t>(value));
    std::memcpy(word, &big_endian, 2);
}

// High byte at the address first, then the low byte, each with all its effects. Within
// one plain page the two stores are one, so that a word read that follows gets its
// value forwarded from the store.
HOT_INLINE void mem_write_word(uint32_t address, uint32_t value)
{
    address &= 0xFFFF;
    if (uint8_t* word = plain_word_to_write(address)) [[likely]] {
        store_word(word, value);
        return;
    }
    mem_write_word_slow(static_cast<uint16_t>(address), static_cast<uint16_t>(value));
}
