#include "host/presentation.h"

#include "host/platform.h"
#include "host/settings.h"

void present_frame() { platform_present_frame(settings.zoom_x, settings.zoom_y); }

void paint_frame() { platform_present_frame(settings.zoom_x, settings.zoom_y); }
