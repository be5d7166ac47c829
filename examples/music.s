* Music player: "Au clair de la lune" through the one-bit sound output, the tune drawn
* on four staves, one line of the song on each. The note playing turns red, and blue
* once played; its name shows at the top right.
*
* Sound: bit 0 of port B drives the loudspeaker, on or off. A note is a square wave,
* the bit turned over every half period. The processor of the emulated MO5 runs 50
* frames of 5746 instructions a second, and every instruction counts as one, whatever
* it does: a loop of known length times the wave exactly. The interrupts stay off, so
* that nothing comes between the loops.
*
*   mo5-asm -I demo examples/music.s        (the font is the demo's: demo/font.s)
*   mo5-run -n 100 --wav music.wav --screenshot music.png music.mr5

        INCLUDE "mo5.inc"

CLOCK           EQU     FRAMES_PER_SECOND*FRAME_INSTRUCTIONS    instructions a second
QUARTER         EQU     CLOCK*3/10      a quarter note: 0.3 s, in instructions
GAP             EQU     CLOCK/40/2      25 ms of silence after each note, in loops of 2

* A half period of play_note is 5+2n instructions, where n is the pitch's wait. For a
* frequency f: 2(5+2n) = CLOCK/f, so n = (CLOCK/f - 10)/4. The frequencies are in
* hundredths of a hertz, to keep the arithmetic in whole numbers.
WAIT_DO         EQU     (CLOCK*100/26163-10)/4      C4, 261.63 Hz
WAIT_RE         EQU     (CLOCK*100/29366-10)/4      D4
WAIT_MI         EQU     (CLOCK*100/32963-10)/4      E4
WAIT_FA         EQU     (CLOCK*100/34923-10)/4      F4
WAIT_SOL        EQU     (CLOCK*100/39200-10)/4      G4
WAIT_LA         EQU     (CLOCK*100/44000-10)/4      A4
WAIT_SI         EQU     (CLOCK*100/49388-10)/4      B4
WAIT_DO2        EQU     (CLOCK*100/52325-10)/4      C5

* The pitches by their French names, as the tune below writes them.
DO              EQU     0
RE              EQU     1
MI              EQU     2
FA              EQU     3
SOL             EQU     4
LA              EQU     5
SI              EQU     6
DO2             EQU     7

* The staves: their top lines at STAFF_TOP, STAFF_STEP apart, five lines 6 pixels
* apart (F5 D5 B4 G4 E4 from the top). A pitch stands 3 pixels above the one before:
* E4 on the bottom line, C4 on a ledger line below it.
STAFF_TOP       EQU     24
STAFF_STEP      EQU     44
NOTES_PER_STAFF EQU     11
FIRST_COLUMN    EQU     4       the first note's byte column (x = 32)
COLUMN_STEP     EQU     3       24 pixels between notes

BLACK_ON_WHITE  EQU     $07     colour bytes: ink in bits 7-4, paper in bits 3-0
RED_ON_WHITE    EQU     $17
BLUE_ON_WHITE   EQU     $47
WHITE           EQU     7

TITLE_AT        EQU     0*320+1 text cells: row 0, columns 1 and 28
NOTE_AT         EQU     0*320+28
NAME_AT         EQU     0*320+33

* Variables, in the direct page $2000-$20FF: one-byte addresses, the fastest.
        ORG     $2000
porta_copy      RMB     1       what the program last wrote to port A (screen.s)
staff           RMB     1       the staff of the current note, 0-3
column          RMB     1       its place on the staff, 0-10
pitch           RMB     1       its pitch, DO-DO2
length          RMB     1       its length in quarter notes: 1, 2 or 4
note_y          RMB     1       the screen row of its centre
half_wait       RMB     2       play_note: the wait of a half period
halves          RMB     2       play_note: half periods to play

        ORG     $C000
        SETDP   $20

reset   ORCC    #$50            no interrupts: the notes are timed by counting
        LDS     #$A000
        LDA     #$20            the variables' page as the direct page
        TFR     A,DP
        LDA     #CR_DATA        the ports, not their direction registers
        STA     CRA
        STA     CRB
        LDA     #WHITE<<1       white border, colour plane
        STA     porta_copy
        JSR     use_colours
        LDA     #BLACK_ON_WHITE black ink on white paper everywhere
        JSR     fill_plane
        JSR     use_pixels
        CLRA                    no ink yet
        JSR     fill_plane
        LDX     #TITLE_AT
        LDU     #title
        JSR     draw_text
        LDX     #NOTE_AT
        LDU     #note_text
        JSR     draw_text
        JSR     draw_staves
        JSR     draw_tune

* Plays the tune, note by note, again and again.
play_tune
        LDU     #tune
        CLR     staff
        CLR     column
play_next
        LDA     ,U              the pitch, or $FF at the end
        CMPA    #$FF
        BEQ     play_again
        STA     pitch
        LDA     1,U
        STA     length
        JSR     locate_note
        LDA     #RED_ON_WHITE   the note playing in red
        JSR     colour_note
        JSR     show_name
        JSR     play_note
        LDA     #BLUE_ON_WHITE  and blue once played
        JSR     colour_note
        LDX     #GAP
        JSR     wait
        LEAU    2,U
        JSR     next_place
        BRA     play_next
play_again
        LDX     #$FFFF          a little silence, then everything black again
        JSR     wait
        JSR     uncolour_tune
        BRA     play_tune

* Plays the note of pitch and length: the wait of its half period from the table,
* and as many half periods as its length takes.
play_note
        LDB     pitch
        LDX     #pitches
        ASLB                    four bytes a pitch
        ASLB
        ABX
        LDD     ,X
        STD     half_wait
        LDD     2,X             half periods in a quarter note
        STD     halves
        LDA     length
play_note_longer
        LSRA                    2 and 4 quarters: twice and four times as many
        BEQ     play_note_go
        ASL     halves+1
        ROL     halves
        BRA     play_note_longer
play_note_go
        LDY     halves
        CLRA
* One half period: 5 + 2 * half_wait instructions.
play_half
        EORA    #PB_SOUND       the loudspeaker the other way
        STA     PORTB
        LDX     half_wait
play_wait
        LEAX    -1,X
        BNE     play_wait
        LEAY    -1,Y
        BNE     play_half
        CLR     PORTB           silent between notes
        RTS

* Waits X loops of 2 instructions (X at least 1). Keeps every register but X.
wait    LEAX    -1,X
        BNE     wait
        RTS

* The next note's place: one column on, the next staff after the last column.
next_place
        INC     column
        LDA     column
        CMPA    #NOTES_PER_STAFF
        BNE     next_place_end
        CLR     column
        INC     staff
next_place_end
        RTS

* note_y for the note at staff, column and pitch: the staff's bottom line is
* STAFF_TOP + 44 * staff + 24, C4 6 pixels below it, each pitch 3 pixels higher.
locate_note
        LDA     staff
        LDB     #STAFF_STEP
        MUL                     D = staff * 44, within B
        ADDB    #STAFF_TOP+30   where C4 stands
        SUBB    pitch
        SUBB    pitch
        SUBB    pitch
        STB     note_y
        RTS

* X = the byte of the current note's column in screen row B.
note_byte
        LDA     #40
        MUL                     D = B * 40
        ADDB    #FIRST_COLUMN
        ADCA    #0
        PSHS    A,B
        LDA     column
        LDB     #COLUMN_STEP
        MUL
        ADDD    ,S++
        TFR     D,X
        RTS

* Draws the five lines of each of the four staves.
draw_staves
        LDB     #STAFF_TOP
draw_staves_staff
        LDA     #5
        PSHS    A               lines left on this staff
draw_staves_line
        PSHS    B
        LDA     #40
        MUL
        TFR     D,X
        LEAX    2,X             from x = 16 to x = 303
        LDA     #$FF
        LDB     #36
draw_staves_byte
        STA     ,X+
        DECB
        BNE     draw_staves_byte
        PULS    B
        ADDB    #6
        DEC     ,S
        BNE     draw_staves_line
        LEAS    1,S
        ADDB    #STAFF_STEP-30  the next staff's top line
        CMPB    #STAFF_TOP+4*STAFF_STEP
        BNE     draw_staves_staff
        RTS

* Draws every note of the tune.
draw_tune
        LDU     #tune
        CLR     staff
        CLR     column
draw_tune_next
        LDA     ,U
        CMPA    #$FF
        BEQ     draw_tune_end
        STA     pitch
        LDA     1,U
        STA     length
        BSR     locate_note
        BSR     draw_note
        LEAU    2,U
        BSR     next_place
        BRA     draw_tune_next
draw_tune_end
        RTS

* Draws the current note: its head, filled for a quarter note and hollow for longer
* ones, a stem but for a whole note, and the ledger line of C4. The ink is ORed in,
* so that the staff lines stay.
draw_note
        LDB     note_y
        SUBB    #2              the head's top row
        BSR     note_byte
        LDY     #filled_head
        LDA     length
        CMPA    #1
        BEQ     draw_note_head
        LDY     #hollow_head
draw_note_head
        LDB     #5
draw_note_row
        LDA     ,Y+
        CMPB    #3              the middle row
        BNE     draw_note_ink
        TST     pitch
        BNE     draw_note_ink
        LDA     #$FF            C4: the ledger line through the head
draw_note_ink
        ORA     ,X
        STA     ,X
        LEAX    40,X
        DECB
        BNE     draw_note_row
        LDA     length
        CMPA    #4
        BEQ     draw_note_end   a whole note has no stem
        LDB     note_y
        SUBB    #12
        JSR     note_byte
        LDB     #10
draw_note_stem
        LDA     #$02            on the right of the head
        ORA     ,X
        STA     ,X
        LEAX    40,X
        DECB
        BNE     draw_note_stem
draw_note_end
        RTS

filled_head
        FCB     %00111100
        FCB     %01111110
        FCB     %01111110
        FCB     %01111110
        FCB     %00111100
hollow_head
        FCB     %00111100
        FCB     %01000010
        FCB     %01000010
        FCB     %01000010
        FCB     %00111100

* Colours the current note's column with the colour byte A, from the top of the stem
* to the bottom of the head: 15 rows of one byte.
colour_note
        JSR     use_colours
        PSHS    A
        LDB     note_y
        SUBB    #12
        JSR     note_byte
        PULS    A
        LDB     #15
colour_note_row
        STA     ,X
        LEAX    40,X
        DECB
        BNE     colour_note_row
        JMP     use_pixels

* Every note black again, before the tune starts over.
uncolour_tune
        LDU     #tune
        CLR     staff
        CLR     column
uncolour_next
        LDA     ,U
        CMPA    #$FF
        BEQ     uncolour_end
        STA     pitch
        JSR     locate_note
        LDA     #BLACK_ON_WHITE
        BSR     colour_note
        LEAU    2,U
        JSR     next_place
        BRA     uncolour_next
uncolour_end
        RTS

* The current note's name at the top right.
show_name
        PSHS    U
        LDB     pitch
        LDU     #names
        LDA     #4              four bytes a name
        MUL
        LEAU    D,U
        LDX     #NAME_AT
        JSR     draw_text
        PULS    U,PC

        INCLUDE "screen.s"
        INCLUDE "font.s"

* Per pitch: the wait of its half period, and its half periods in a quarter note.
pitches
        FDB     WAIT_DO,QUARTER/(5+2*WAIT_DO)
        FDB     WAIT_RE,QUARTER/(5+2*WAIT_RE)
        FDB     WAIT_MI,QUARTER/(5+2*WAIT_MI)
        FDB     WAIT_FA,QUARTER/(5+2*WAIT_FA)
        FDB     WAIT_SOL,QUARTER/(5+2*WAIT_SOL)
        FDB     WAIT_LA,QUARTER/(5+2*WAIT_LA)
        FDB     WAIT_SI,QUARTER/(5+2*WAIT_SI)
        FDB     WAIT_DO2,QUARTER/(5+2*WAIT_DO2)

names   FCC     "DO "
        FCB     0
        FCC     "RE "
        FCB     0
        FCC     "MI "
        FCB     0
        FCC     "FA "
        FCB     0
        FCC     "SOL"
        FCB     0
        FCC     "LA "
        FCB     0
        FCC     "SI "
        FCB     0
        FCC     "DO "
        FCB     0

title   FCC     "AU CLAIR DE LA LUNE"
        FCB     0
note_text
        FCC     "NOTE"
        FCB     0

* The tune: per note its pitch and its length in quarter notes, a line of the song
* to a staff; $FF ends it.
tune    FCB     DO,1,DO,1,DO,1,RE,1,MI,2,RE,2,DO,1,MI,1,RE,1,RE,1,DO,4
        FCB     DO,1,DO,1,DO,1,RE,1,MI,2,RE,2,DO,1,MI,1,RE,1,RE,1,DO,4
        FCB     SOL,1,SOL,1,SOL,1,SOL,1,RE,2,RE,2,SOL,1,FA,1,MI,1,RE,1,DO,4
        FCB     DO,1,DO,1,DO,1,RE,1,MI,2,RE,2,DO,1,MI,1,RE,1,RE,1,DO,4
        FCB     $FF

        ORG     VEC_RESET
        FDB     reset
        END     reset
