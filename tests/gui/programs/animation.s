* A picture that never stands still: the program counts without end and draws the
* 16-bit count as pixels of screen rows 100 to 103, about 580 counts a second, white on
* black (the colour plane of the source).
        INCLUDE "../../programs/mo5.inc"

start   LDS #STACK
        LDA #$01        the pixel plane at $0000
        STA PORTA
        LDD #0
count   ADDD #1
        STD 100*40
        STD 101*40
        STD 102*40
        STD 103*40
        LDX #245
wait    LEAX -1,X
        BNE wait
        BRA count
irq     RTI

        SECTION COLOUR
        ORG 100*40
        FILL $70,4*40
        SECTION MAIN
        INCLUDE "../../programs/vectors.inc"
