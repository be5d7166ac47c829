#include "host/presentation.h"

#include "base/platform.h"
#include "base/settings.h"
#include "video/frame_buffer.h"

int client_width() { return settings.zoom_x * frame_width; }
int client_height() { return settings.zoom_y * frame_height; }

void present_frame() { platform_present_frame(settings.zoom_x, settings.zoom_y); }

void paint_frame() { platform_present_frame(settings.zoom_x, settings.zoom_y); }
