* Light-pen painting: pick a colour from the palette at the top with the pen, then
* draw on the paper with the pen's button held; the FILL tool fills the closed area
* under the pen with the colour, and RAZ clears the paper.
*
* The MO5's light pen answers through two entries of the monitor (mo5.inc):
*   JSR PENBUTTON      C set while the pen's button is down
*   JSR PENPOS         with 8 bytes reserved on the stack before it: the pen's x at
*                      4,S and its y at 6,S once it returns, $FFFF in both when the
*                      pen points outside the screen
* On a PC the mouse is the pen and its left button the pen's button; RAZ is Caps Lock.
*
* One colour byte holds the ink of 8 pixels of a row, so a colour drawn over ink of
* another colour in the same 8 pixels recolours them: the MO5's colour clash.
*
*   mo5-asm -I demo examples/paint.s        (the font is the demo's: demo/font.s)
*   mo5 paint.mr5

        INCLUDE "mo5.inc"

BAR_ROWS        EQU     16      the palette bar: rows 0-15; the paper below
LAST_ROW        EQU     199
SWATCH_BYTES    EQU     2       a swatch is 16 pixels wide: colour c from x = 16c
TOOLS_X         EQU     256     PEN at x 256-287, FILL at 288-319
FILL_X          EQU     288
PEN_TOOL        EQU     0
FILL_TOOL       EQU     1
PAPER           EQU     $07     black ink on white paper
TOOL_ON         EQU     $07     the tool in use: black on white
TOOL_OFF        EQU     $70     white on black
MARK_ON         EQU     $77     the mark under the colour in use: white
FILL_STACK      EQU     $4000   the fill's own stack of places still to fill,
FILL_STACK_END  EQU     $8000   4 bytes each

* Variables, in the direct page $2000-$20FF.
        ORG     $2000
porta_copy      RMB     1       what the program last wrote to port A (screen.s)
frames          RMB     1       counted by the IRQ handler
last_frame      RMB     1       the frame the main loop last saw
colour          RMB     1       the colour in use, 0-15
ink             RMB     1       ... in bits 7-4, as a colour byte takes its ink
tool            RMB     1       PEN_TOOL or FILL_TOOL
pen_x           RMB     2       where the pen points, $FFFF off the screen
pen_y           RMB     2
pen_down        RMB     1       1 while the button is down
was_down        RMB     1       pen_down of the frame before
drawing         RMB     1       1 while a stroke goes on: line_x, line_y hold its last point
line_x          RMB     2       line: from line_x, line_y to pen_x, pen_y
line_y          RMB     2
step_x          RMB     2       line: +1 or -1
step_y          RMB     2
delta_x         RMB     2       line: |dx| and -|dy|
delta_y         RMB     2
error           RMB     2       line: the error term, and twice it
error2          RMB     2
plot_x          RMB     2       plot: a pixel
plot_y          RMB     2
fill_sp         RMB     2       fill: the top of its stack
span_left       RMB     2       fill: the span's left end, its byte and bit
span_left_mask  RMB     1
span_right      RMB     2       fill: the span's right end
span_right_mask RMB     1
span_row        RMB     1       fill: the span's row
row_start       RMB     2       fill: the first and last bytes of the span's row
row_end         RMB     2
scan_y          RMB     1       fill: the row scanned for places, its step from the
scan_delta      RMB     2       span's row (40 or -40) and its last byte
scan_end        RMB     2
in_run          RMB     1       fill: scanning a run of paper

        ORG     $C000
        SETDP   $20

reset   ORCC    #$50
        LDS     #$A000
        LDA     #$20
        TFR     A,DP
        LDA     #CR_DATA
        STA     CRA
        STA     CRB
        CLR     porta_copy      black border
        CLR     frames
        CLR     tool            the pen
        LDA     #1              red
        STA     colour
        JSR     draw_bar
        JSR     clear_paper
        CLR     was_down
        CLR     drawing
        ANDCC   #$EF            the frame interrupt counts frames from now on

* Each frame: the pen read, and what it does where it points.
main_loop
        JSR     wait_frame
        JSR     check_clear_key
        JSR     read_pen
        LDA     pen_down
        BEQ     main_lifted
        LDD     pen_x
        CMPD    #$FFFF
        BEQ     main_lifted     off the screen
        LDD     pen_y
        CMPD    #BAR_ROWS
        BLO     main_bar
        LDA     tool
        CMPA    #FILL_TOOL
        BEQ     main_fill
        JSR     draw_stroke     the pen tool: ink along the pen's way
        BRA     main_next
main_fill
        TST     was_down        the fill tool: once per press
        BNE     main_next
        JSR     fill
        BRA     main_next
main_bar
        CLR     drawing
        TST     was_down
        BNE     main_next
        JSR     pick
        BRA     main_next
main_lifted
        CLR     drawing
main_next
        LDA     pen_down
        STA     was_down
        BRA     main_loop

* Waits for the next frame interrupt. Keeps every register but A.
wait_frame
        LDA     frames
        CMPA    last_frame
        BEQ     wait_frame
        STA     last_frame
        RTS

* The pen's button and position, through the monitor's entries.
read_pen
        JSR     PENBUTTON       C: the button
        TFR     CC,A
        ANDA    #1
        STA     pen_down
        LDD     #$FFFF          what stays if nothing answers: off the screen
        LEAS    -8,S
        STD     4,S
        STD     6,S
        JSR     PENPOS
        LDD     4,S
        STD     pen_x
        LDD     6,S
        STD     pen_y
        LEAS    8,S
        RTS

* RAZ clears the paper. A key is tested by writing its number to bits 1-6 of port B
* and reading bit 7 back: 0 while the key is down.
check_clear_key
        LDA     #KEY_RAZ*2
        STA     PORTB
        LDA     PORTB
        BMI     check_clear_key_end
        JMP     clear_paper
check_clear_key_end
        RTS

* A press on the bar: a colour from the palette, or a tool.
pick
        LDD     pen_x
        CMPD    #TOOLS_X
        BHS     pick_tool
        LSRB                    x / 16: the colour (x is below 256 here)
        LSRB
        LSRB
        LSRB
        STB     colour
        JMP     draw_bar
pick_tool
        CLR     tool
        CMPD    #FILL_X
        BLO     pick_tool_done
        INC     tool
pick_tool_done
        JMP     draw_bar

* The pen tool: a line from the stroke's last point to the pen, or a dot where the
* stroke begins.
draw_stroke
        TST     drawing
        BNE     draw_stroke_line
        LDD     pen_x
        STD     line_x
        LDD     pen_y
        STD     line_y
        INC     drawing
draw_stroke_line
        JSR     line
        LDD     pen_x
        STD     line_x
        LDD     pen_y
        STD     line_y
        RTS

* Bresenham's line from line_x, line_y to pen_x, pen_y, every pixel plotted:
* err = dx - dy; at each step e2 = 2 err; e2 >= -dy moves x, e2 <= dx moves y.
line
        LDD     #1
        STD     step_x
        STD     step_y
        LDD     pen_x
        SUBD    line_x
        BPL     line_dx
        LDD     #-1
        STD     step_x
        LDD     line_x
        SUBD    pen_x
line_dx STD     delta_x         |dx|
        LDD     pen_y
        SUBD    line_y
        BPL     line_dy
        LDD     #-1
        STD     step_y
        LDD     line_y
        SUBD    pen_y
line_dy COMA                    -|dy|
        COMB
        ADDD    #1
        STD     delta_y
        ADDD    delta_x
        STD     error
line_next
        LDD     line_x
        STD     plot_x
        LDD     line_y
        STD     plot_y
        JSR     plot
        LDD     line_x
        CMPD    pen_x
        BNE     line_step
        LDD     line_y
        CMPD    pen_y
        BEQ     line_end
line_step
        LDD     error
        ASLB
        ROLA
        STD     error2
        CMPD    delta_y
        BLT     line_step_y
        LDD     error
        ADDD    delta_y
        STD     error
        LDD     line_x
        ADDD    step_x
        STD     line_x
line_step_y
        LDD     error2
        CMPD    delta_x
        BGT     line_next
        LDD     error
        ADDD    delta_x
        STD     error
        LDD     line_y
        ADDD    step_y
        STD     line_y
        BRA     line_next
line_end
        RTS

* X = the byte of pixel plot_x, plot_y and A = its bit: y * 40 + x / 8, and bit 7 for
* the leftmost of the byte's pixels.
pixel_byte
        LDA     plot_y+1
        LDB     #40
        MUL
        PSHS    D
        LDD     plot_x
        LSRA
        RORB
        LSRA
        RORB
        LSRA
        RORB
        ADDD    ,S++
        TFR     D,X
        LDB     plot_x+1
        ANDB    #7
        LDY     #bit_masks
        LDA     B,Y
        RTS

bit_masks
        FCB     $80,$40,$20,$10,$08,$04,$02,$01

* Ink at plot_x, plot_y in the colour in use, on the paper only.
plot
        LDA     plot_y+1
        CMPA    #BAR_ROWS
        BLO     plot_end
        BSR     pixel_byte
        ORA     ,X
        STA     ,X
* Gives the byte at X the colour in use as its ink, its paper as it was.
colour_byte
        JSR     use_colours
        LDA     ,X
        ANDA    #$0F
        ORA     ink
        STA     ,X
        JMP     use_pixels
plot_end
        RTS

* Fills the area of paper around the pen, line by line: the span of paper through a
* place is inked from end to end, and the runs of paper above and below it are places
* to fill next, kept on the fill's stack. A place is its byte, its bit and its row.
fill
        LDD     pen_x
        STD     plot_x
        LDD     pen_y
        STD     plot_y
        JSR     pixel_byte
        BITA    ,X
        BNE     fill_end        on ink: nothing to fill
        LDY     #FILL_STACK
        STY     fill_sp
        LDB     pen_y+1
        JSR     push_place
fill_next
        LDY     fill_sp
        CMPY    #FILL_STACK
        BEQ     fill_end
        LDB     ,-Y             the row, the bit, the byte
        LDA     ,-Y
        LDX     ,--Y
        STY     fill_sp
        BITA    ,X
        BNE     fill_next       inked meanwhile
        STB     span_row
        PSHS    A,X
        LDA     #40
        MUL
        STD     row_start
        ADDD    #39
        STD     row_end
        PULS    A,X
        BSR     span_ends
        JSR     ink_span
        LDB     span_row
        CMPB    #BAR_ROWS
        BEQ     fill_below      the row above is the bar's
        LDX     #-40
        DECB
        JSR     scan_row
fill_below
        LDB     span_row
        CMPB    #LAST_ROW
        BEQ     fill_next
        LDX     #40
        INCB
        JSR     scan_row
        BRA     fill_next
fill_end
        RTS

* The span of paper through the place X, A of the row from row_start to row_end: its
* ends in span_left and span_right. A byte of paper next to the span is passed over
* whole.
span_ends
        PSHS    A,X             the place again, for the walk to the right
span_left_walk
        CMPA    #$80            at the first pixel of a byte?
        BNE     span_left_pixel
        CMPX    row_start
        BEQ     span_left_end   the row's first pixel
        TST     -1,X
        BNE     span_left_pixel
        LEAX    -1,X            the byte to the left is all paper
        BRA     span_left_walk
span_left_pixel
        LEAY    ,X              the pixel to the left: Y, B
        TFR     A,B
        ASLB
        BCC     span_left_test
        LDB     #$01            the last of the byte before
        LEAY    -1,Y
span_left_test
        BITB    ,Y
        BNE     span_left_end   ink: the span ends here
        TFR     B,A             paper: on to it
        LEAX    ,Y
        BRA     span_left_walk
span_left_end
        STX     span_left
        STA     span_left_mask
        PULS    A,X
span_right_walk
        CMPA    #$01            at the last pixel of a byte?
        BNE     span_right_pixel
        CMPX    row_end
        BEQ     span_right_end  the row's last pixel
        TST     1,X
        BNE     span_right_pixel
        LEAX    1,X             the byte to the right is all paper
        BRA     span_right_walk
span_right_pixel
        LEAY    ,X
        TFR     A,B
        LSRB
        BCC     span_right_test
        LDB     #$80            the first of the byte after
        LEAY    1,Y
span_right_test
        BITB    ,Y
        BNE     span_right_end
        TFR     B,A
        LEAX    ,Y
        BRA     span_right_walk
span_right_end
        STX     span_right
        STA     span_right_mask
        RTS

* Inks the span from span_left to span_right: the bits of its first and last bytes,
* all of the bytes between, and gives them all the colour in use.
ink_span
        LDA     span_left_mask  the bits from the left end's on: mask * 2 - 1
        ASLA
        DECA
        LDB     span_right_mask the bits up to the right end's: -mask
        NEGB
        LDX     span_left
        CMPX    span_right
        BNE     ink_span_first
        PSHS    B
        ANDA    ,S+             one byte: both ends in it
        ORA     ,X
        STA     ,X
        BRA     ink_span_colours
ink_span_first
        ORA     ,X
        STA     ,X+
        LDA     #$FF
ink_span_middle
        CMPX    span_right
        BEQ     ink_span_last
        STA     ,X+
        BRA     ink_span_middle
ink_span_last
        ORB     ,X
        STB     ,X
ink_span_colours
        JSR     use_colours
        LDX     span_left
ink_span_colour
        LDA     ,X
        ANDA    #$0F
        ORA     ink
        STA     ,X+
        CMPX    span_right
        BLS     ink_span_colour
        JMP     use_pixels

* Pushes the start of each run of paper in row B, under or over the span (X: 40 or
* -40, the step to that row), as a place to fill. Whole bytes of ink or of paper
* are taken at once.
scan_row
        STB     scan_y
        STX     scan_delta
        LDD     span_right      where the scan ends, in that row
        ADDD    scan_delta
        STD     scan_end
        LDD     span_left
        ADDD    scan_delta
        TFR     D,X
        LDA     span_left_mask
        CLR     in_run
scan_row_next
        CMPA    #$80
        BNE     scan_row_pixel
        CMPX    scan_end
        BEQ     scan_row_pixel  the last byte: pixel by pixel
        LDB     ,X
        BEQ     scan_row_paper_byte
        INCB
        BNE     scan_row_pixel
        CLR     in_run          a byte of ink
        LEAX    1,X
        BRA     scan_row_next
scan_row_paper_byte
        BSR     scan_row_paper
        LEAX    1,X
        BRA     scan_row_next
scan_row_pixel
        BITA    ,X
        BNE     scan_row_ink
        BSR     scan_row_paper
        BRA     scan_row_on
scan_row_ink
        CLR     in_run
scan_row_on
        CMPX    scan_end
        BNE     scan_row_move
        CMPA    span_right_mask
        BEQ     scan_row_end    the span's right end
scan_row_move
        LSRA
        BCC     scan_row_next
        LDA     #$80
        LEAX    1,X
        BRA     scan_row_next
scan_row_end
        RTS
* Paper at X, A: a place to fill where a run of it begins.
scan_row_paper
        TST     in_run
        BNE     scan_row_paper_end
        LDB     scan_y
        BSR     push_place
        INC     in_run
scan_row_paper_end
        RTS

* Pushes the place X, A of row B on the fill's stack, unless it is full.
push_place
        LDY     fill_sp
        CMPY    #FILL_STACK_END
        BEQ     push_place_end
        STX     ,Y++
        STA     ,Y+
        STB     ,Y+
        STY     fill_sp
push_place_end
        RTS

* The bar: the 16 colours, a white mark under the one in use, the two tools with the
* one in use in black on white.
draw_bar
        LDA     colour
        LDB     #16
        MUL
        STB     ink
        JSR     use_colours
        LDX     #VIDEO
        CLRA
draw_bar_swatch
        TFR     A,B             ink and paper both colour A
        ASLB
        ASLB
        ASLB
        ASLB
        PSHS    A
        ORB     ,S
        STB     ,X              eight rows of its two bytes
        STB     1,X
        STB     40,X
        STB     41,X
        STB     80,X
        STB     81,X
        STB     120,X
        STB     121,X
        STB     160,X
        STB     161,X
        STB     200,X
        STB     201,X
        STB     240,X
        STB     241,X
        STB     280,X
        STB     281,X
        LDB     #0
        CMPA    colour
        BNE     draw_bar_mark
        LDB     #MARK_ON
draw_bar_mark
        STB     400,X           and the mark below it, white or black
        STB     401,X
        STB     440,X
        STB     441,X
        STB     480,X
        STB     481,X
        PULS    A
        LEAX    SWATCH_BYTES,X
        INCA
        CMPA    #16
        BNE     draw_bar_swatch
        LDB     #TOOL_ON
        LDA     #TOOL_OFF
        TST     tool
        BEQ     draw_bar_tools
        EXG     A,B
draw_bar_tools
        LDX     #TOOLS_X/8
        BSR     colour_tool
        TFR     A,B
        LDX     #FILL_X/8
        BSR     colour_tool
        JSR     use_pixels
        LDX     #TOOLS_X/8
        LDU     #tool_names
        JMP     draw_text

* Colours the tool's four text cells from X with B.
colour_tool
        PSHS    A
        LDA     #8
colour_tool_row
        STB     ,X
        STB     1,X
        STB     2,X
        STB     3,X
        LEAX    40,X
        DECA
        BNE     colour_tool_row
        PULS    A,PC

* Clears the paper: no ink, white under black. Keeps the bar.
clear_paper
        JSR     use_colours
        LDA     #PAPER
        BSR     fill_paper
        JSR     use_pixels
        CLRA
fill_paper
        LDX     #BAR_ROWS*40
fill_paper_next
        STA     ,X+
        CMPX    #VIDEO+VIDEO_BYTES
        BNE     fill_paper_next
        RTS

* The frame interrupt: counts frames for wait_frame.
irq     INC     >frames
        RTI

        INCLUDE "screen.s"
        INCLUDE "font.s"

tool_names
        FCC     "PEN FILL"
        FCB     0

        ORG     VEC_IRQ
        FDB     irq
        ORG     VEC_RESET
        FDB     reset
        END     reset
