// The frames' absolute deadlines on the page's clock, in milliseconds.
#pragma once

// The deadline after a frame that was due at `deadline` and ended at `now`: one period
// later, so that late wakes do not drift the rate; after a stall of more than a period,
// `now`, so that the one frame owed runs at once and the schedule goes on from there
// rather than with a burst of frames.
double next_frame_deadline(double deadline, double now, double period);
