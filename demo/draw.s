* Drawing on the 320 x 200 screen. Video memory at 0x0000-0x1F3F shows one plane at a
* time: the pixel plane (a bit per pixel, bit 7 leftmost) or the colour plane (per byte:
* foreground colour in bits 7-4 for the 1 pixels, background in bits 3-0 for the 0
* pixels). Bit 0 of system port A chooses. A text cell is 8 x 8 pixels: the cell at
* text row r, column c starts at r*320+c and each of its pixel rows is 40 bytes further.
*
* The pixel plane is selected except inside the routines that colour.

* Selects the pixel plane. Keeps every register.
use_pixels
        PSHS    A
        LDA     porta
        ORA     #$01
        BRA     set_porta
* Selects the colour plane. Keeps every register.
use_colours
        PSHS    A
        LDA     porta
        ANDA    #$FE
set_porta
        STA     porta
        STA     PORTA
        PULS    A,PC

* Draws character A in the cell at X and moves X to the next cell. Uses A, B, Y.
draw_char
        SUBA    #32
        LDB     #8
        MUL
        ADDD    #font
        TFR     D,Y
        LDA     ,Y+
        STA     ,X
        LDA     ,Y+
        STA     40,X
        LDA     ,Y+
        STA     80,X
        LDA     ,Y+
        STA     120,X
        LDA     ,Y+
        STA     160,X
        LDA     ,Y+
        STA     200,X
        LDA     ,Y+
        STA     240,X
        LDA     ,Y
        STA     280,X
        LEAX    1,X
        RTS

* Draws the zero-ended text at U from the cell at X; U ends past the zero.
draw_text
        LDA     ,U+
        BEQ     draw_text_end
        BSR     draw_char
        BRA     draw_text
draw_text_end
        RTS

* Draws the B characters at U from the cell at X (B at least 1); U ends past them.
draw_count
        PSHS    B
        LDA     ,U+
        BSR     draw_char
        PULS    B
        DECB
        BNE     draw_count
        RTS

* Draws the zero-ended text at U twice as wide and twice as high: each character
* covers two cells of two text rows from the cell at X.
draw_big
        STX     big_at
draw_big_char
        LDA     ,U+
        BEQ     draw_text_end
        SUBA    #32
        LDB     #8
        MUL
        ADDD    #font
        TFR     D,Y
        LDA     #8
        STA     big_rows
draw_big_row
        LDB     ,Y+
        TFR     B,A
        LSRA
        LSRA
        LSRA
        LSRA
        ANDB    #$0F
        LDX     #doubled_bits
        LDA     A,X
        LDB     B,X
        LDX     big_at
        STD     ,X
        STD     40,X
        LEAX    80,X
        STX     big_at
        DEC     big_rows
        BNE     draw_big_row
        LEAX    -638,X          back to the top, two cells on
        STX     big_at
        BRA     draw_big_char

* The four bits of a nibble, each doubled into two.
doubled_bits
        FCB     $00,$03,$0C,$0F,$30,$33,$3C,$3F
        FCB     $C0,$C3,$CC,$CF,$F0,$F3,$FC,$FF

* Fills fill_rows pixel rows of B bytes from X with A, in whichever plane is selected.
* X ends at the start of the row below the last.
fill    STB     fill_width
fill_row
        LDB     fill_width
        PSHS    X
fill_byte
        STA     ,X+
        DECB
        BNE     fill_byte
        PULS    X
        LEAX    40,X
        DEC     fill_rows
        BNE     fill_row
        RTS

* Fills one row of B cells from X with A: eight pixel rows.
fill_cells
        PSHS    B
        LDB     #8
        STB     fill_rows
        PULS    B
        BRA     fill

* Colours one row of B cells from X with A and returns to the pixel plane.
colour_cells
        JSR     use_colours
        BSR     fill_cells
        JMP     use_pixels

* Fills the boxes of the table at U: entries of address (word), byte, width in bytes,
* height in pixel rows; an address of $FFFF ends it.
fill_table
        LDX     ,U
        CMPX    #$FFFF
        BEQ     fill_table_end
        LDA     4,U
        STA     fill_rows
        LDA     2,U
        LDB     3,U
        BSR     fill
        LEAU    5,U
        BRA     fill_table
fill_table_end
        RTS

* Draws the texts of the table at U: entries of address (word) and zero-ended text;
* an address of $FFFF ends it.
text_table
        LDX     ,U++
        CMPX    #$FFFF
        BEQ     fill_table_end
        JSR     draw_text
        BRA     text_table

* Writes D as five decimal digits into numbuf.
to_decimal
        LDX     #powers_of_ten
        LDU     #numbuf
to_decimal_power
        CLR     digit
to_decimal_count
        SUBD    ,X
        BCS     to_decimal_digit
        INC     digit
        BRA     to_decimal_count
to_decimal_digit
        ADDD    ,X++
        STD     dec_value
        LDA     digit
        ADDA    #'0
        STA     ,U+
        LDD     dec_value
        CMPU    #numbuf+5
        BNE     to_decimal_power
        RTS

powers_of_ten
        FDB     10000,1000,100,10,1

* Draws D in decimal from the cell at X: its last 2, 3 or 5 digits.
draw_decimal2
        PSHS    A
        LDA     #2
        BRA     draw_decimal_digits
draw_decimal3
        PSHS    A
        LDA     #3
        BRA     draw_decimal_digits
draw_decimal5
        PSHS    A
        LDA     #5
draw_decimal_digits
        STA     digits
        PULS    A
* Draws the last `digits` digits of D in decimal from the cell at X.
draw_decimal
        PSHS    X
        BSR     to_decimal
        PULS    X
        LDU     #numbuf+5
        LDB     digits
        NEGB
        LEAU    B,U
        NEGB
        JMP     draw_count
