* Shows where the light pen is, over and over: its x as the 16 pixels of screen rows 0
* to 3 and its y as those of rows 8 to 11 (most significant bit leftmost, white when
* set, on black), from the trap at PENPOS ($FFFF in both off the screen).
        INCLUDE "../../programs/mo5.inc"

start   LDS #STACK
        LDA #$01        the pixel plane at $0000
        STA PORTA
loop    LEAS -8,S       room for the two words the trap writes
        JSR PENPOS
        LDD 4,S
        STD 0*40
        STD 1*40
        STD 2*40
        STD 3*40
        LDD 6,S
        STD 8*40
        STD 9*40
        STD 10*40
        STD 11*40
        LEAS 8,S
        BRA loop
irq     RTI

        SECTION COLOUR
        ORG 0
        FILL $70,12*40
        SECTION MAIN
        INCLUDE "../../programs/vectors.inc"
