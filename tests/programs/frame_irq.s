* The end of every frame raises one IRQ, which is taken only while I is clear. The
* handler counts; the main loop sets I once the count reaches 5, after which no IRQ
* is taken.
        INCLUDE "mo5.inc"
COUNT   EQU RESULTS

start   LDS #STACK
        LDD #0
        STD COUNT
        ANDCC #$EF
wait    LDD COUNT
        CMPD #5
        BLO wait
        ORCC #$10
idle    BRA idle

irq     LDD COUNT
        ADDD #1
        STD COUNT
        RTI
        INCLUDE "vectors.inc"
