#include "host/presentation.h"

#include "base/platform.h"
#include "base/settings.h"

void present_frame() { platform_present_frame(settings.zoom_x, settings.zoom_y); }

void paint_frame() { platform_present_frame(settings.zoom_x, settings.zoom_y); }
