* Four extra cartridge banks behind $B000-$EFFF. Writes to $A7CB select them (bits 0-2;
* bits 2 and 3 together make the window writable); a write changes only the low nibble.
* Bit 4, set by the snapshot, makes a read of $BFFC-$BFFF select bank 4-7 and read the
* new bank.
        INCLUDE "mo5.inc"
        ORG $3000       in RAM: the banks replace $C000-$EFFF

start   LDS #STACK
        LDX #RESULTS
        LDA #$04
        STA BANKREG
        LDA $B000
        STA ,X+         bank 4's mark
        LDA #$05
        STA BANKREG
        LDA $B000
        STA ,X+
        JSR $B010       code in bank 5 runs there
        STA ,X+
        LDA #$06
        STA BANKREG
        LDA $EFFF
        STA ,X+         bank 6's last byte
        LDA #$07
        STA BANKREG
        LDA $B000
        STA ,X+
        LDA #$07        read-only: the write is ignored
        STA $B001
        LDA $B001
        STA ,X+
        LDA #$0F        bank 7 writable
        STA BANKREG
        LDA #$99
        STA $B001
        LDA $B001
        STA ,X+
        LDA #$04
        STA BANKREG
        LDA $BFFE       selects bank 6, then reads it
        STA ,X+
        LDA $B000
        STA ,X+         bank 6 is still selected
        LDA BANKREG
        STA ,X+         low nibble 6, the high nibble as the snapshot stored it
        LDA #$AA
        STA ,X+
idle    BRA idle
irq     RTI

        ORG BANKREG
        FCB $90         four extra banks, switching on reads, the internal bank at start

        SECTION BANK4
        FCB $44
        SECTION BANK5
        FCB $55
        ORG $B010
        LDA #$5A
        RTS
        SECTION BANK6
        FCB $66
        ORG $BFFE
        FCB $6E
        ORG $EFFF
        FCB $6F
        SECTION BANK7
        FCB $77,$71
        SECTION MAIN
        INCLUDE "vectors.inc"
