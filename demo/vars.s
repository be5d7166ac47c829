* Variables: the direct page 0x2000-0x20FF, then the key states.

        ORG     $2000
frames          RMB     2       frames counted by the IRQ handler
porta           RMB     1       last byte written to system port A: plane bit, border bits
border          RMB     1       border colour 0-15
border_timer    RMB     1       frames until the border takes the next colour
key_num         RMB     1       key being handled
joy_now         RMB     1       joystick directions, 1 = pushed (port A inverted)
fire_now        RMB     1       fire buttons in bits 6 and 7, 1 = held (follows joy_now)
joy_shown       RMB     1       directions the indicators show
fire_shown      RMB     1       fire buttons the indicators show (follows joy_shown)
pen_x           RMB     2       light-pen position, 0xFFFF off the screen
pen_y           RMB     2
pen_button      RMB     1       1 while the pen button is held
shown_x         RMB     2       pen position that the text shows
shown_y         RMB     2
shown_button    RMB     1       pen button that the text shows
cur_x           RMB     2       where the cursor is drawn, 0xFFFF when it is not
cur_y           RMB     2
cursor_col      RMB     1       cursor drawing: byte column, shift, rows left
cursor_shift    RMB     1
cursor_rows     RMB     1
shift_left      RMB     1
fill_width      RMB     1       fill: cells per row, pixel rows left
fill_rows       RMB     1
big_at          RMB     2       big text: address of the pixel row being drawn
big_rows        RMB     1
digit           RMB     1       decimal conversion: digit being counted, value left
dec_value       RMB     2
numbuf          RMB     5       five decimal digits, leading zeros included
digits          RMB     1       how many of them draw_decimal draws
tone_mask       RMB     1       tone: bits toggled each half period, wait per half period
tone_wait       RMB     1
beep_wanted     RMB     1       set when a beep is to follow this frame's work
tune_wanted     RMB     1       set when the tune is to follow this frame's work
vars_end

        ORG     $2100
key_state       RMB     64      per MO5 key: $80 down, 0 up
