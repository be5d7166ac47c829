* A picture that stands still once drawn, for the page's picture to be compared with
* mo5-run's pixel by pixel: every foreground / background pair of the colour plane in
* turn, a new one each byte, single pixels from the pixel plane's own pattern, and
* border 13. About fifteen frames draw it; then the program idles.
        INCLUDE "../../programs/mo5.inc"

start   LDS #STACK
        LDA #13*2       border 13, the colour plane at $0000
        STA PORTA
        LDX #0
colour  TFR X,D         the offset's low byte: the 256 pairs over and over
        STB ,X+
        CMPX #8000
        BNE colour
        LDA #13*2+1     the pixel plane
        STA PORTA
        LDX #0
pixels  TFR X,D         the offset's two bytes mixed, plus a constant
        PSHS A
        EORB ,S+
        ADDB #$5A
        STB ,X+
        CMPX #8000
        BNE pixels
idle    BRA idle
irq     RTI
        INCLUDE "../../programs/vectors.inc"
