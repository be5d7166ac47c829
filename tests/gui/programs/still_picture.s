* A still picture for the screenshot comparison: colour stripes of all sixteen colours,
* a pattern of pixels over them, three rows of foreground and a light red border, drawn
* once in the first half second; then the program loops on itself.
        INCLUDE "../../programs/mo5.inc"
ROW     EQU RESULTS
FOREGROUND EQU RESULTS+1

start   LDS #STACK
* The colour plane is at $0000 (port A bit 0 clear): row r, byte c of the row gets the
* foreground (r / 8) mod 16 and the background (c / 2) mod 16.
        LDX #0
        CLR ROW
row     LDA ROW
        LSLA            (r / 8) << 4 is (r << 1) AND $F0
        ANDA #$F0
        STA FOREGROUND
        CLRB
column  TFR B,A
        LSRA
        ANDA #$0F
        ORA FOREGROUND
        STA ,X+
        INCB
        CMPB #40
        BNE column
        INC ROW
        LDA ROW
        CMPA #200
        BNE row
* The pixel plane, and the border: light red (9).
        LDA #$13
        STA PORTA
        LDX #0
pixels  TFR X,D         pixel byte: low byte of the offset EOR its high byte
        PSHS A
        EORB ,S+
        STB ,X+
        CMPX #8000
        BNE pixels
* Screen rows 100 to 102 all foreground.
        LDA #$FF
        LDX #100*40
rows    STA ,X+
        CMPX #103*40
        BNE rows
idle    BRA idle
irq     RTI
        INCLUDE "../../programs/vectors.inc"
