* The mo5 demo: a program of our own that shows what the emulator does. A title in the
* demo's own font, the 16 colours, the border taking each colour in turn, a keyboard
* tester, the two joysticks, the light pen with a cursor that follows it, a beep
* through the one-bit sound output and a tune through the 6-bit converter.
*
* Time is short: a frame is 5740 instructions, 50 frames a second. The static screen
* is drawn once; each frame then redraws only what changed.
*
* Layout: variables at 0x2000 (the direct page) and 0x2100, the stack below 0xA000,
* the program in the ROM image from 0xC000, the monitor from 0xF531 (monitor.s).

PORTA           EQU     $A7C0   system PIA: video plane (bit 0) and border colour (1-4)
PORTB           EQU     $A7C1   system PIA: sound (bit 0), key to test (1-6), key up (7)
GAME_PORTA      EQU     $A7CC   game extension: joystick directions, active low
GAME_PORTB      EQU     $A7CD   game extension: 6-bit converter out, fire buttons in
stack_top       EQU     $A000

        INCLUDE "vars.s"

        ORG     $C000
        SETDP   $20

* Entered from the monitor's reset with DP set and the PIAs at their data registers.
demo_start
        LDX     #frames
demo_start_clear
        CLR     ,X+
        CMPX    #vars_end
        BNE     demo_start_clear
        LDX     #key_state
demo_start_keys
        CLR     ,X+
        CMPX    #key_state+64
        BNE     demo_start_keys
        LDA     #$01            pixel plane, border black
        STA     porta
        STA     PORTA
        JSR     draw_screen
        LDA     #50
        STA     border_timer
        JSR     show_border
        LDD     #$FFFF
        STD     cur_x
        STD     cur_y
        LDD     #$FFFE          no position yet: the first frame shows one
        STD     shown_x
        LDA     #$FF
        STA     shown_button
        STA     joy_shown
        STA     fire_shown
        ANDCC   #$EF            frames are counted from now on
        JSR     play_tune

main_loop
        BSR     wait_frame
        JSR     xor_cursor      off, before anything under it is redrawn
        JSR     scan_keys
        JSR     read_joysticks
        JSR     read_pen
        JSR     show_pen
        JSR     show_frames
        JSR     cycle_border
        LDD     pen_x
        STD     cur_x
        LDD     pen_y
        STD     cur_y
        JSR     xor_cursor      on, where the pen points
        JSR     play_wanted
        BRA     main_loop

* Waits for the next IRQ.
wait_frame
        LDD     frames
wait_frame_loop
        CMPD    frames
        BEQ     wait_frame_loop
        RTS

        INCLUDE "draw.s"
        INCLUDE "screen.s"
        INCLUDE "keyboard.s"
        INCLUDE "joysticks.s"
        INCLUDE "pen.s"
        INCLUDE "sound.s"
        INCLUDE "font.s"
        INCLUDE "monitor.s"

        END     reset
