* The static screen, drawn once at the start; afterwards only small areas change.

TEXT_COLOUR     EQU     $70     white on black
TITLE_AT        EQU     0*320+3
BORDER_AT       EQU     7*320+12
BORDER_DIGITS   EQU     6*320+4 the digit under swatch 0; swatch n is 2n cells on
BORDER_MARK     EQU     $07     black on white: the border colour's digit
FRAMES_AT       EQU     24*320+8

GLYPH_LEFT      EQU     $5B     font codes of the joystick panel's glyphs
GLYPH_FIRE      EQU     $5C
GLYPH_RIGHT     EQU     $5D
GLYPH_UP        EQU     $5E
GLYPH_DOWN      EQU     $5F

* Clears both planes and draws everything that does not change.
draw_screen
        JSR     use_colours
        LDA     #TEXT_COLOUR
        BSR     fill_screen
        LDU     #colour_boxes
        JSR     fill_table
        JSR     use_pixels
        CLRA
        BSR     fill_screen
        LDU     #pixel_boxes
        JSR     fill_table
        LDX     #TITLE_AT
        LDU     #title
        JSR     draw_big
        LDU     #screen_texts
        JSR     text_table
        JMP     draw_keyboard

* Fills all 8000 bytes of the selected plane with A.
fill_screen
        LDB     #200
        STB     fill_rows
        LDX     #0
        LDB     #40
        JMP     fill

* Paints the border with colour `border`, shows its number and marks its digit.
show_border
        LDA     border
        ASLA
        PSHS    A
        LDA     porta
        ANDA    #$E1
        ORA     ,S+
        STA     porta
        STA     PORTA
        LDB     border
        LDX     #hex_digits
        LDA     B,X
        LDX     #BORDER_AT
        JSR     draw_char
        LDA     #BORDER_MARK
* Colours the digit of colour `border` under the swatches with A.
colour_border_digit
        LDX     #BORDER_DIGITS
        LDB     border
        ASLB
        ABX
        LDB     #1
        JMP     colour_cells

* Every 50 frames, the border takes the next colour.
cycle_border
        DEC     border_timer
        BNE     cycle_border_end
        LDA     #50
        STA     border_timer
        LDA     #TEXT_COLOUR
        BSR     colour_border_digit
        LDA     border
        INCA
        ANDA    #15
        STA     border
        BRA     show_border
cycle_border_end
        RTS

* Shows the frame count of the IRQ handler.
show_frames
        LDD     frames
        LDX     #FRAMES_AT
        JMP     draw_decimal5

hex_digits
        FCC     "0123456789ABCDEF"

title   FCC     "MO5 EMULATOR DEMO"
        FCB     0

* Address, text.
screen_texts
        FDB     2*320+4
        FCC     "OUR OWN 6809 PROGRAM AND MONITOR"
        FCB     0
        FDB     3*320+4
        FCC     "THE 16 COLOURS"
        FCB     0
        FDB     6*320+4
        FCC     "0 1 2 3 4 5 6 7 8 9 A B C D E F"
        FCB     0
        FDB     7*320+4
        FCC     "BORDER:    (NEW COLOUR EVERY SECOND)"
        FCB     0
        FDB     9*320+0
        FCC     "KEYBOARD - LAST KEY DOWN:"
        FCB     0
        FDB     16*320+0
        FCC     "JOYSTICK 1"
        FCB     0
        FDB     16*320+13
        FCC     "JOYSTICK 2"
        FCB     0
        FDB     16*320+27
        FCC     "LIGHT PEN"
        FCB     0
        FDB     17*320+4
        FCB     GLYPH_UP,0
        FDB     18*320+2
        FCB     GLYPH_LEFT,32,GLYPH_FIRE,32,GLYPH_RIGHT,0
        FDB     19*320+4
        FCB     GLYPH_DOWN,0
        FDB     17*320+17
        FCB     GLYPH_UP,0
        FDB     18*320+15
        FCB     GLYPH_LEFT,32,GLYPH_FIRE,32,GLYPH_RIGHT,0
        FDB     19*320+17
        FCB     GLYPH_DOWN,0
        FDB     17*320+27
        FCC     "X:"
        FCB     0
        FDB     18*320+27
        FCC     "Y:"
        FCB     0
        FDB     19*320+27
        FCC     "BUTTON:"
        FCB     0
        FDB     21*320+0
        FCC     "EVERY KEY BEEPS, SPACE PLAYS THE TUNE"
        FCB     0
        FDB     22*320+0
        FCC     "KEYPAD: JOYSTICKS   MOUSE: LIGHT PEN"
        FCB     0
        FDB     24*320+0
        FCC     "FRAMES:"
        FCB     0
        FDB     $FFFF

* Address, byte, width, pixel rows: colours.
colour_boxes
        FDB     0*40            the title: a colour per pixel row
        FCB     $10,40,1
        FDB     1*40
        FCB     $10,40,1
        FDB     2*40
        FCB     $90,40,1
        FDB     3*40
        FCB     $F0,40,1
        FDB     4*40
        FCB     $F0,40,1
        FDB     5*40
        FCB     $30,40,1
        FDB     6*40
        FCB     $30,40,1
        FDB     7*40
        FCB     $B0,40,1
        FDB     8*40
        FCB     $A0,40,1
        FDB     9*40
        FCB     $20,40,1
        FDB     10*40
        FCB     $20,40,1
        FDB     11*40
        FCB     $60,40,1
        FDB     12*40
        FCB     $60,40,1
        FDB     13*40
        FCB     $E0,40,1
        FDB     14*40
        FCB     $C0,40,1
        FDB     15*40
        FCB     $40,40,1
        FDB     2*320+4         subtitle
        FCB     $E0,32,8
        FDB     3*320+4         headings
        FCB     $B0,14,8
        FDB     9*320+0
        FCB     $B0,25,8
        FDB     16*320+0
        FCB     $B0,40,8
        FDB     21*320+0        help
        FCB     $80,40,16
        FDB     4*320+4         swatches on grey, which frames the black one
        FCB     $08,2,16
        FDB     4*320+6
        FCB     $18,2,16
        FDB     4*320+8
        FCB     $28,2,16
        FDB     4*320+10
        FCB     $38,2,16
        FDB     4*320+12
        FCB     $48,2,16
        FDB     4*320+14
        FCB     $58,2,16
        FDB     4*320+16
        FCB     $68,2,16
        FDB     4*320+18
        FCB     $78,2,16
        FDB     4*320+20
        FCB     $88,2,16
        FDB     4*320+22
        FCB     $98,2,16
        FDB     4*320+24
        FCB     $A8,2,16
        FDB     4*320+26
        FCB     $B8,2,16
        FDB     4*320+28
        FCB     $C8,2,16
        FDB     4*320+30
        FCB     $D8,2,16
        FDB     4*320+32
        FCB     $E8,2,16
        FDB     4*320+34
        FCB     $F8,2,16
        FDB     $FFFF

* The same for the pixel plane: the swatches are foreground but for a background
* line above and below.
pixel_boxes
        FDB     4*320+40+4
        FCB     $FF,32,14
        FDB     $FFFF
