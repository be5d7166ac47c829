* The light pen, answered by the emulator through the monitor entries: its button and
* position as numbers, and an arrow cursor drawn where it points.

PEN_X_AT        EQU     17*320+30
PEN_Y_AT        EQU     18*320+30
PEN_BUTTON_AT   EQU     19*320+35

* Reads the pen button into pen_button and the position into pen_x and pen_y.
read_pen
        JSR     pen_button_entry
        TFR     CC,A
        ANDA    #$01
        STA     pen_button
        LDD     #$FFFF          what stays when nobody answers: off the screen
        LEAS    -8,S
        STD     4,S
        STD     6,S
        JSR     pen_position_entry
        LDD     4,S
        STD     pen_x
        LDD     6,S
        STD     pen_y
        LEAS    8,S
        RTS

* Shows what changed of the pen position and button; a press beeps.
show_pen
        LDD     pen_x
        CMPD    shown_x
        BNE     show_pen_position
        LDD     pen_y
        CMPD    shown_y
        BEQ     show_pen_button
show_pen_position
        LDD     pen_y
        STD     shown_y
        LDD     pen_x
        STD     shown_x
        CMPD    #$FFFF
        BEQ     show_pen_off
        LDX     #PEN_X_AT
        JSR     draw_decimal3
        LDD     pen_y
        LDX     #PEN_Y_AT
        JSR     draw_decimal3
        BRA     show_pen_button
show_pen_off
        LDX     #PEN_X_AT
        LDU     #no_position
        JSR     draw_text
        LDX     #PEN_Y_AT
        LDU     #no_position
        JSR     draw_text
show_pen_button
        LDA     pen_button
        CMPA    shown_button
        BEQ     show_pen_end
        STA     shown_button
        LDU     #button_up_text
        TSTA
        BEQ     show_pen_button_text
        STA     beep_wanted
        LDU     #button_down_text
show_pen_button_text
        LDX     #PEN_BUTTON_AT
        JMP     draw_text
show_pen_end
        RTS

no_position
        FCC     "---"
        FCB     0
button_up_text
        FCC     "UP  "
        FCB     0
button_down_text
        FCC     "DOWN"
        FCB     0

* Flips the cursor's pixels at cur_x, cur_y (its top left point): a second call at the
* same place restores what was under it. Nothing while cur_x is $FFFF. The cursor is
* clipped at the right and bottom edges of the screen.
xor_cursor
        LDD     cur_x
        CMPD    #$FFFF
        BEQ     xor_cursor_end
        ANDB    #7
        STB     cursor_shift
        LDD     cur_x
        LSRA
        RORB
        LSRA
        RORB
        LSRA
        RORB
        STB     cursor_col
        LDA     cur_y+1
        LDB     #40
        MUL
        ADDB    cursor_col
        ADCA    #0
        TFR     D,X
        LDB     #200
        SUBB    cur_y+1
        CMPB    #8
        BLS     xor_cursor_rows
        LDB     #8
xor_cursor_rows
        STB     cursor_rows
        LDY     #cursor_shape
xor_cursor_row
        LDB     cursor_shift
        STB     shift_left
        LDA     ,Y+
        CLRB
        TST     shift_left
        BEQ     xor_cursor_put
xor_cursor_shift
        LSRA
        RORB
        DEC     shift_left
        BNE     xor_cursor_shift
xor_cursor_put
        EORA    ,X
        STA     ,X
        LDA     cursor_col
        CMPA    #39
        BEQ     xor_cursor_next
        EORB    1,X
        STB     1,X
xor_cursor_next
        LEAX    40,X
        DEC     cursor_rows
        BNE     xor_cursor_row
xor_cursor_end
        RTS

cursor_shape
        FCB     %10000000
        FCB     %11000000
        FCB     %11100000
        FCB     %11110000
        FCB     %11111000
        FCB     %11100000
        FCB     %10110000
        FCB     %00011000
