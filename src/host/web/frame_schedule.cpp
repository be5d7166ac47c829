/*
 * Computes the next frame's deadline: due 100, period 20, ended 141 gives 141.
 */
#include "host/web/frame_schedule.h"

double next_frame_deadline(double deadline, double now, double period)
{
    double next = deadline + period;
    return now - next > period ? now : next;
}
