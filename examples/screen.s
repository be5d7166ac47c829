* Drawing on the MO5 screen, for the examples.
*
* The screen is 320 x 200 pixels: 200 rows of 40 bytes, 8 pixels a byte, bit 7 the
* leftmost. Two planes of 8000 bytes share the addresses $0000-$1F3F:
*   the pixel plane: a bit per pixel, 1 for the ink, 0 for the paper;
*   the colour plane: a byte per 8 pixels of a row, the ink's colour in bits 7-4 and
*   the paper's in bits 3-0 (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
*   6 cyan, 7 white, 8-14 their light forms, 15 orange).
* Bit 0 of port A chooses which plane the processor reaches there; the screen always
* shows both. A text cell is 8 x 8 pixels: the cell at text row r, column c starts at
* r*320+c, and each of its pixel rows is 40 bytes below the one before.
*
* The including program reserves porta_copy, a byte in its direct page: port A cannot
* be read back as written (bit 7 reads 1), so the program keeps what it wrote.
* It also includes font.s, the demo's 8 x 8 font of characters 32 to 95.

* The pixel plane at $0000-$1F3F. Keeps every register.
use_pixels
        PSHS    A
        LDA     porta_copy
        ORA     #PA_PIXELS
        BRA     set_porta

* The colour plane at $0000-$1F3F. Keeps every register.
use_colours
        PSHS    A
        LDA     porta_copy
        ANDA    #~PA_PIXELS
set_porta
        STA     porta_copy
        STA     PORTA
        PULS    A,PC

* The border in colour A (0-15), the plane as it was. Keeps every register.
set_border
        PSHS    A
        ASLA                    the border colour is bits 1-4 of port A
        PSHS    A
        LDA     porta_copy
        ANDA    #~PA_BORDER
        ORA     ,S+
        BRA     set_porta

* Fills the 8000 bytes of the plane selected with A. Uses X.
fill_plane
        LDX     #VIDEO
fill_plane_next
        STA     ,X+
        CMPX    #VIDEO+VIDEO_BYTES
        BNE     fill_plane_next
        RTS

* Draws character A (32-95) in the cell at X, in the pixel plane, and moves X to the
* next cell. Uses A, B and Y.
draw_char
        SUBA    #32
        LDB     #8              eight bytes a character
        MUL                     D = A * B
        ADDD    #font
        TFR     D,Y
        LDB     #8
draw_char_row
        LDA     ,Y+
        STA     ,X
        LEAX    40,X            the next pixel row of the cell
        DECB
        BNE     draw_char_row
        LEAX    -319,X          back up 8 rows, one cell on
        RTS

* Draws the zero-ended text at U from the cell at X. Uses A, B, Y; U ends past it.
draw_text
        LDA     ,U+
        BEQ     draw_text_end
        BSR     draw_char
        BRA     draw_text
draw_text_end
        RTS

* Draws A (0-99) as two digits from the cell at X. Uses A, B, Y.
draw_number
        LDB     #'0-1
draw_number_tens
        INCB                    count the tens in B
        SUBA    #10
        BCC     draw_number_tens
        ADDA    #10+'0          what is left, as a digit
        PSHS    A
        TFR     B,A
        BSR     draw_char
        PULS    A
        BRA     draw_char
