* Light cycles for two players on the game extension's joysticks: each rider leaves a
* trail and steers around the arena; whoever runs into a wall or a trail loses the
* round, and the other scores. The engines hum and a crash roars through the
* extension's 6-bit converter.
*
* Joystick 1 steers the yellow rider, joystick 2 the cyan one. On a PC keyboard the
* keypad is both: 5 1 2 3 up, left, down, right for joystick 1; / 7 8 9 for joystick 2.
*
*   mo5-asm -I demo examples/trails.s        (the font is the demo's: demo/font.s)
*   mo5-run -n 300 --screenshot trails.png trails.mr5

        INCLUDE "mo5.inc"

* The arena is a grid of 40 x 50 cells of 8 x 4 pixels: a cell is one byte wide, so
* that each has a colour of its own. Its first two rows are the scores' text row.
GRID_WIDTH      EQU     40
TOP_ROW         EQU     2       the top wall
BOTTOM_ROW      EQU     49      the bottom wall
MAP             EQU     $3000   a byte per cell: 0 free, else a wall or a trail
CELL_ROWS       EQU     4
MOVE_FRAMES     EQU     4       the riders move one cell every 4 frames
READY_FRAMES    EQU     50      a second before each round
HUM             EQU     $08     the engines' level on the converter (0-63)
HUM_WAIT        EQU     150     loops of 2 instructions in the hum's half period
CRASH_LENGTH    EQU     60      crash noise: values sent to the converter, in hundreds

WALL_COLOUR     EQU     $70     white ink on black paper
RIDER1_COLOUR   EQU     $30     yellow
RIDER2_COLOUR   EQU     $60     cyan
BLACK           EQU     0

SCORE1_AT       EQU     0*320+1 text cells of the scores
SCORE2_AT       EQU     0*320+27

* A rider: its cell, its direction (0 up, 1 right, 2 down, 3 left), the direction
* the joystick asks for, whether it crashed, its score, its colour. X points at one.
RIDER_X         EQU     0
RIDER_Y         EQU     1
RIDER_DIR       EQU     2
RIDER_WANT      EQU     3
RIDER_CRASHED   EQU     4
RIDER_SCORE     EQU     5
RIDER_COLOUR    EQU     6
RIDER_SIZE      EQU     7

* Variables, in the direct page $2000-$20FF.
        ORG     $2000
porta_copy      RMB     1       what the program last wrote to port A (screen.s)
frames          RMB     1       counted by the IRQ handler
last_frame      RMB     1       the frame the main loop last saw
move_timer      RMB     1       frames to the next move
noise           RMB     2       the crash noise's random number
crash_left      RMB     1       crash_noise: hundreds of levels left
crash_count     RMB     1       crash_noise: levels left in this hundred
cell_x          RMB     1       draw_cell and map_cell: a cell
cell_y          RMB     1
rider1          RMB     RIDER_SIZE
rider2          RMB     RIDER_SIZE

        ORG     $C000
        SETDP   $20

reset   ORCC    #$50            no interrupt while setting up
        LDS     #$A000
        LDA     #$20
        TFR     A,DP
        LDA     #CR_DATA        the ports, not their direction registers, on both PIAs
        STA     CRA
        STA     CRB
        STA     GAMECRA
        STA     GAMECRB
        CLR     porta_copy      black border
        CLR     frames
        LDD     #$ACE1          any number but 0 starts the noise
        STD     noise
        CLR     rider1+RIDER_SCORE
        CLR     rider2+RIDER_SCORE
        LDA     #RIDER1_COLOUR
        STA     rider1+RIDER_COLOUR
        LDA     #RIDER2_COLOUR
        STA     rider2+RIDER_COLOUR
        JSR     use_colours     the scores' colours, once
        CLRA
        JSR     fill_plane
        LDX     #SCORE1_AT
        LDA     #RIDER1_COLOUR
        JSR     colour_text
        LDX     #SCORE2_AT
        LDA     #RIDER2_COLOUR
        JSR     colour_text
        ANDCC   #$EF            the frame interrupt from now on
        JSR     new_round

* The game: each frame the joysticks are read; every MOVE_FRAMES frames both riders
* move; a round ends when one of them (or both) crashed.
game_loop
        JSR     wait_frame
        JSR     read_joysticks
        DEC     move_timer
        BNE     game_loop
        LDA     #MOVE_FRAMES
        STA     move_timer
        JSR     move_riders
        LDA     rider1+RIDER_CRASHED
        ORA     rider2+RIDER_CRASHED
        BEQ     game_loop
        JSR     crash_noise
        JSR     score_round
        JSR     new_round
        BRA     game_loop

* A new round: the arena cleared with its walls, the riders at their start, a
* second to get ready.
new_round
        JSR     clear_arena
        LDX     #rider1
        LDD     #8*256+25       column 8, row 25
        STD     RIDER_X,X
        LDA     #1              going right
        STA     RIDER_DIR,X
        STA     RIDER_WANT,X
        CLR     RIDER_CRASHED,X
        JSR     mark_rider
        LDX     #rider2
        LDD     #31*256+26
        STD     RIDER_X,X
        LDA     #3              going left
        STA     RIDER_DIR,X
        STA     RIDER_WANT,X
        CLR     RIDER_CRASHED,X
        JSR     mark_rider
        JSR     show_scores
        LDB     #READY_FRAMES
new_round_ready
        JSR     wait_frame
        DECB
        BNE     new_round_ready
        LDA     #MOVE_FRAMES
        STA     move_timer
        RTS

* Waits for the next frame interrupt, the engines humming meanwhile: the converter
* goes between 0 and HUM. Keeps every register.
wait_frame
        PSHS    A,B
        CLRA
wait_frame_hum
        EORA    #HUM
        STA     GAMEB
        LDB     #HUM_WAIT
wait_frame_pause
        DECB
        BNE     wait_frame_pause
        LDB     frames
        CMPB    last_frame
        BEQ     wait_frame_hum
        STB     last_frame
        CLR     GAMEB
        PULS    A,B,PC

* The joysticks' directions, kept as each rider's wanted direction. Port A of the game
* extension has a bit per direction, 0 while pushed: joystick 1 in bits 0-3 (up,
* down, left, right), joystick 2 in bits 4-7.
read_joysticks
        LDA     GAMEA
        COMA                    1 while pushed
        PSHS    A
        LDX     #rider1
        BSR     wanted_direction
        PULS    A
        LSRA
        LSRA
        LSRA
        LSRA
        LDX     #rider2
* The rider at X wants the direction of bits 0-3 of A (up, down, left, right), if any.
wanted_direction
        LDB     #0              up
        BITA    #J1_UP
        BNE     wanted_direction_set
        LDB     #2              down
        BITA    #J1_DOWN
        BNE     wanted_direction_set
        LDB     #3              left
        BITA    #J1_LEFT
        BNE     wanted_direction_set
        LDB     #1              right
        BITA    #J1_RIGHT
        BEQ     wanted_direction_end
wanted_direction_set
        STB     RIDER_WANT,X
wanted_direction_end
        RTS

* Both riders one cell on. A rider crashes into whatever holds its next cell, and
* both crash when they would take the same cell.
move_riders
        LDX     #rider1
        BSR     turn_and_look
        PSHS    D               rider 1's next cell
        LDX     #rider2
        BSR     turn_and_look
        CMPD    ,S++
        BNE     move_riders_apart
        LDA     #1
        STA     rider1+RIDER_CRASHED
        STA     rider2+RIDER_CRASHED
        RTS
move_riders_apart
        LDX     #rider1
        BSR     advance_rider
        LDX     #rider2
* The rider at X into its next cell, unless that cell is taken: then it crashes.
advance_rider
        BSR     turn_and_look
        STD     cell_x
        JSR     map_cell
        TST     ,Y
        BEQ     advance_rider_free
        LDA     #1
        STA     RIDER_CRASHED,X
        RTS
advance_rider_free
        LDD     cell_x
        STD     RIDER_X,X
* Marks the rider's cell in the map and draws it in the rider's colour.
mark_rider
        LDD     RIDER_X,X
        STD     cell_x
        JSR     map_cell
        LDA     #1
        STA     ,Y
        LDA     RIDER_COLOUR,X
        JMP     draw_cell

* The rider at X takes the direction it wants, unless that would turn it back on
* itself; D = its next cell (A column, B row).
turn_and_look
        LDA     RIDER_WANT,X
        EORA    RIDER_DIR,X
        CMPA    #2              opposite directions differ by 2
        BEQ     turn_and_look_keep
        LDA     RIDER_WANT,X
        STA     RIDER_DIR,X
turn_and_look_keep
        LDY     #steps
        LDB     RIDER_DIR,X
        ASLB
        LEAY    B,Y
        LDD     RIDER_X,X
        ADDA    ,Y              column step
        ADDB    1,Y             row step
        RTS

* Column and row steps of the four directions.
steps   FCB     0,-1,1,0,0,1,-1,0

* Y = the map's byte of cell_x, cell_y. Keeps X.
map_cell
        PSHS    X
        LDA     cell_y
        LDB     #GRID_WIDTH
        MUL
        ADDB    cell_x
        ADCA    #0
        ADDD    #MAP
        TFR     D,Y
        PULS    X,PC

* Draws the cell cell_x, cell_y in the colour byte A: its four rows of ink, and their
* colour. Keeps X.
draw_cell
        PSHS    A,X
        LDA     cell_y
        LDB     #CELL_ROWS*40
        MUL
        ADDB    cell_x
        ADCA    #0
        TFR     D,X
        JSR     use_colours
        LDA     ,S
        BSR     four_rows
        JSR     use_pixels
        LDA     #$FF
        BSR     four_rows
        PULS    A,X,PC
four_rows
        LDB     #CELL_ROWS
four_rows_next
        STA     ,X
        LEAX    40,X
        DECB
        BNE     four_rows_next
        LEAX    -CELL_ROWS*40,X
        RTS

* Empties the arena and draws its walls, in the map and on the screen.
clear_arena
        LDX     #MAP
clear_arena_map
        CLR     ,X+
        CMPX    #MAP+GRID_WIDTH*(BOTTOM_ROW+1)
        BNE     clear_arena_map
        JSR     use_pixels
        LDX     #8*40           the screen below the scores
clear_arena_screen
        CLR     ,X+
        CMPX    #VIDEO+VIDEO_BYTES
        BNE     clear_arena_screen
        CLR     cell_x
clear_arena_top_bottom
        LDA     #TOP_ROW
        BSR     wall_cell
        LDA     #BOTTOM_ROW
        BSR     wall_cell
        INC     cell_x
        LDA     cell_x
        CMPA    #GRID_WIDTH
        BNE     clear_arena_top_bottom
        LDA     #TOP_ROW+1
        STA     cell_y
clear_arena_sides
        CLR     cell_x
        LDA     cell_y
        BSR     wall_cell
        LDA     #GRID_WIDTH-1
        STA     cell_x
        LDA     cell_y
        BSR     wall_cell
        INC     cell_y
        LDA     cell_y
        CMPA    #BOTTOM_ROW
        BNE     clear_arena_sides
        RTS

* A wall in row A of column cell_x.
wall_cell
        STA     cell_y
        JSR     map_cell
        LDA     #$FF
        STA     ,Y
        LDA     #WALL_COLOUR
        BRA     draw_cell

* The round's result: whoever did not crash scores (nobody when both did).
score_round
        LDA     rider1+RIDER_CRASHED
        ANDA    rider2+RIDER_CRASHED
        BNE     score_round_end
        LDX     #rider2
        TST     rider1+RIDER_CRASHED
        BNE     score_round_add
        LDX     #rider1
score_round_add
        LDA     RIDER_SCORE,X
        INCA
        CMPA    #100
        BNE     score_round_keep
        CLRA                    99 is the most a score shows
score_round_keep
        STA     RIDER_SCORE,X
score_round_end
        RTS

* The two scores in the text row.
show_scores
        LDX     #SCORE1_AT
        LDU     #rider1_text
        JSR     draw_text
        LDA     rider1+RIDER_SCORE
        JSR     draw_number
        LDX     #SCORE2_AT
        LDU     #rider2_text
        JSR     draw_text
        LDA     rider2+RIDER_SCORE
        JMP     draw_number

* Colours the 12 text cells from X with A: the ink of a score.
colour_text
        LDB     #8              pixel rows of a text cell
colour_text_row
        PSHS    B
        LDB     #12
colour_text_cell
        STA     ,X+
        DECB
        BNE     colour_text_cell
        LEAX    40-12,X
        PULS    B
        DECB
        BNE     colour_text_row
        RTS

* The crash: CRASH_LENGTH hundred random levels on the converter, quieter and quieter.
* The random numbers come from a 16-bit shift register whose two top bits feed its
* bottom one.
crash_noise
        LDA     #CRASH_LENGTH
        STA     crash_left
crash_noise_hundred
        LDA     #100
        STA     crash_count
crash_noise_level
        LDD     noise
        ASLB
        ROLA                    V: bit 15 and bit 14 differed
        BVC     crash_noise_keep
        ORB     #1
crash_noise_keep
        STD     noise
        ANDA    #DAC_MASK       a random level, 0-63
        LDB     crash_left      times what is left of the crash
        ASLB
        ASLB
        MUL                     A = level * left * 4 / 256
        STA     GAMEB
        DEC     crash_count
        BNE     crash_noise_level
        DEC     crash_left
        BNE     crash_noise_hundred
        CLR     GAMEB
        RTS

* The frame interrupt: counts frames for wait_frame.
irq     INC     >frames         extended: whatever DP holds
        RTI

        INCLUDE "screen.s"
        INCLUDE "font.s"

rider1_text
        FCC     "PLAYER 1  "
        FCB     0
rider2_text
        FCC     "PLAYER 2  "
        FCB     0

        ORG     VEC_IRQ
        FDB     irq
        ORG     VEC_RESET
        FDB     reset
        END     reset
