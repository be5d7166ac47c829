/*
 * Gives the records shared between threads their single definitions, all starting at zero.
 */
#include "base/shared_state.h"

std::atomic<uint8_t> sound_level{0};
SampleRing sample_ring;
LightPen light_pen;
int32_t instruction_count = 0;
int32_t instructions_per_sample = 0;
