// The platform layer without a display.
