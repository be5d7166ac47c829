* $A7E7 tells where the frame is: below instruction 2400 bit 5 reads as 0 and bit 7 as
* stored, from 2400 on bit 7 reads as 1. The image stores $20 there. The measurement runs
* in the IRQ handler, whose first instruction is the first of a frame:
*   instruction 2 reads $A7E7 once, then instructions 5, 8, 11 ... read it in a loop
*   that counts in X until bit 7 is set.
        INCLUDE "mo5.inc"

start   LDS #STACK
        ANDCC #$EF      the frame's IRQ starts the measurement
idle    BRA idle

irq     LDX #0          instruction 1 of the frame
        LDA TIMING      2
        STA RESULTS     3
loop    LEAX 1,X        4 + 3k
        LDA TIMING      5 + 3k
        BPL loop        6 + 3k
        STA RESULTS+1
        STX RESULTS+2   reads until bit 7 set
        RTI

        ORG TIMING
        FCB $20
        INCLUDE "vectors.inc"
