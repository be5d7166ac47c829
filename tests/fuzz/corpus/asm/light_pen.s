* The two light-pen traps, called from the IRQ handler once per frame: PENBUTTON answers
* the mouse button in C, PENPOS the pen's position as two words, x then y, or $FFFF in
* both when the mouse is off the screen. Each frame appends five bytes at RESULTS:
* the button (0 or 1), x, y.
        INCLUDE "mo5.inc"
NEXT    EQU RESULTS+$100

start   LDS #STACK
        LDX #RESULTS
        STX NEXT
        ANDCC #$EF
idle    BRA idle

irq     LDX NEXT
        JSR PENBUTTON
        LDA #0
        ROLA            C into bit 0
        STA ,X+
        LEAS -8,S       room for the two words the trap writes
        JSR PENPOS
        LDD 4,S
        STD ,X++
        LDD 6,S
        STD ,X++
        LEAS 8,S
        STX NEXT
        RTI
        INCLUDE "vectors.inc"
