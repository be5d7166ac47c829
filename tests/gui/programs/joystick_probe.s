* Shows the game port as bands of ten screen rows in the colour plane, green while
* active, red otherwise, over and over:
*   rows 0-9    joystick 1 left (GAMEA bit 2 low)   rows 10-19  joystick 2 down (bit 5)
*   rows 20-29  joystick 1 fire (GAMEB bit 6 low)   rows 30-39  joystick 2 fire (bit 7)
        INCLUDE "../../programs/mo5.inc"
RED     EQU $11         both nibbles alike: eight pixels of one colour
GREEN   EQU $22

start   LDS #STACK
loop    LDA GAMEA
        LDX #0*40
        BITA #$04
        BSR zero_band
        LDA GAMEA
        LDX #10*40
        BITA #$20
        BSR zero_band
        LDA GAMEB
        LDX #20*40
        BITA #$40
        BSR zero_band
        LDA GAMEB
        LDX #30*40
        BITA #$80
        BSR zero_band
        BRA loop

* Green when Z is set (the bit low), X = the band's first byte.
zero_band BEQ green
        LDA #RED
        BRA band
green   LDA #GREEN
        INCLUDE "bands.inc"
irq     RTI
        INCLUDE "../../programs/vectors.inc"
