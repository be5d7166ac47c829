* Shows its inputs as bands of ten screen rows in the colour plane, green while active,
* red otherwise, over and over:
*   rows 0-9    MO5 key 45 (the host's Q) down     rows 10-19  key 43 (host A) down
*   rows 20-29  the light-pen button (C from the trap at PENBUTTON)
*   rows 30-39  the light pen on the screen (x from the trap at PENPOS below 320)
        INCLUDE "../../programs/mo5.inc"
RED     EQU $11         both nibbles alike: eight pixels of one colour
GREEN   EQU $22

start   LDS #STACK
loop    LDA #45*2
        LDX #0*40
        BSR key_band
        LDA #43*2
        LDX #10*40
        BSR key_band
        JSR PENBUTTON
        LDX #20*40      LDX leaves C
        BSR flag_band
        LEAS -8,S       room for the two words the trap writes
        JSR PENPOS
        LDD 4,S         x, or $FFFF off the screen
        LEAS 8,S
        CMPD #320       C set when x is on the screen
        LDX #30*40
        BSR flag_band
        BRA loop

* A = key number << 1, X = the band's first byte.
key_band STA PORTB
        LDA PORTB       bit 7 clear while the key is down
        BPL green
        LDA #RED
        BRA band
green   LDA #GREEN
        BRA band

* Green when C is set.
flag_band LDA #RED      LDA leaves C
        BCC band
        LDA #GREEN
        INCLUDE "bands.inc"
irq     RTI
        INCLUDE "../../programs/vectors.inc"
