* The sound output level through the two outputs: the one-bit output (port B bit 0:
* $80 or $00) and the game extension's 6-bit converter (port B bits 0-5, times 4). The
* IRQ handler sets a new level at the start of each frame, from the table; mo5-run's
* --wav shows 442 samples per frame.
        INCLUDE "mo5.inc"
NEXT    EQU RESULTS

start   LDS #STACK
        LDX #levels
        STX NEXT
        CLR PORTB
        ANDCC #$EF
idle    BRA idle

irq     LDX NEXT
        LDA ,X+         which output
        LDB ,X+         the value written to it
        STX NEXT
        TSTA
        BEQ one_bit
        STB GAMEB
        RTI
one_bit STB PORTB
        RTI

* Frames 1 to 6: the level that each frame plays after its first instructions.
levels  FCB 0,$01       one-bit output on: $80
        FCB 1,$3F       converter at its top: $FC
        FCB 1,$01       converter step 1: $04
        FCB 1,$40       bit 6 is not the converter's: $00
        FCB 0,$01       one-bit output: $80
        FCB 0,$00       off: $00
        FCB 0,$00
        INCLUDE "vectors.inc"
