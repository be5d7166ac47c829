* Port A bit 0 chooses which video plane the processor sees at $0000-$1FFF, bits 1-4
* the border colour. The program writes a colour byte into the colour plane and a pixel
* byte into the pixel plane at the same address, reads each back through its own
* selection, and paints the border light magenta (13).
        INCLUDE "mo5.inc"

start   LDS #STACK
        LDX #RESULTS
        CLR PORTA       colour plane, border black
        LDA #$41        blue (4) on set pixels, red (1) on clear ones
        STA $0000
        LDA #$01        pixel plane
        STA PORTA
        LDA #$F0        four set pixels, four clear
        STA $0000
        LDA $0000
        STA ,X+         the pixel byte
        CLR PORTA
        LDA $0000
        STA ,X+         the colour byte, from the same address
        LDA #13*2+1     light magenta border, pixel plane
        STA PORTA
        LDA $0000
        STA ,X+         the pixel byte again: the border bits leave bit 0 alone
        LDA PORTA
        STA ,X+         port A reads back with bit 7 set
idle    BRA idle
irq     RTI
        INCLUDE "vectors.inc"
