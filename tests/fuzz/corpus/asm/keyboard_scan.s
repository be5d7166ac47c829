* The keyboard scan through system PIA port B: the key number goes out in bits 1-6, the
* state of that key comes back in bit 7, 0 while it is down. The script holds A (key
* 43) down from frame 1 to frame 3.
        INCLUDE "mo5.inc"
KEY_A   EQU 43

start   LDS #STACK
        LDX #RESULTS
        LDA #KEY_A*2
        STA PORTB
        LDB PORTB
        STB ,X+         released before the script presses it
down    LDB PORTB
        BMI down
        STB ,X+         pressed
        CLR PORTB
        LDB PORTB
        STB ,X+         key 0 meanwhile: released
        LDA #KEY_A*2
        STA PORTB
up      LDB PORTB
        BPL up
        STB ,X+         released again
        LDA #$AA
        STA ,X+         the end reached
idle    BRA idle
irq     RTI
        INCLUDE "vectors.inc"
