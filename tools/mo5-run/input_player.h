// Plays the input script's events into the machine through host input, as the
// desktop program's event handlers do.
#pragma once

#include <cstddef>
#include <vector>

#include "input_script.h"

struct InputPlayer {
    const std::vector<InputEvent>* events;
    size_t next;  // first event not yet applied
};

// Applies, in order, the events that name frames up to this one (events are sorted).
void apply_events_before_frame(InputPlayer& player, uint32_t frame);
