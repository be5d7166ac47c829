// Marks the small functions of the instruction step that must be inlined into every
// opcode's case, whatever the compiler's size heuristics say of the large dispatch.
#pragma once

#if defined(__GNUC__)
#define HOT_INLINE inline __attribute__((always_inline))
#else
#define HOT_INLINE inline
#endif
