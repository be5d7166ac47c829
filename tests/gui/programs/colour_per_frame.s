* One colour over the whole picture, another at every frame: at each frame's interrupt
* the border takes the next colour at once, then the screen is filled with it from the
* top during most of the frame (8000 colour bytes, background alike in both nibbles,
* over an empty pixel plane). A picture taken at a frame's end is of one colour; one
* taken during a frame shows two.
        INCLUDE "../../programs/mo5.inc"
COLOUR  EQU RESULTS     the colour of the frame being drawn, 0-15

start   LDS #STACK
        CLR COLOUR
        ANDCC #$EF      the interrupts from now on
idle    BRA idle

* Entered at the end of each frame; done long before the next (5740 instructions).
irq     LDA COLOUR
        INCA
        ANDA #$0F
        STA COLOUR
        LSLA            the border in bits 1-4, the colour plane at $0000
        STA PORTA
        LDA COLOUR
        LDB #$11
        MUL             both nibbles the colour
        TFR B,A
        LDX #0
fill    STD ,X++        sixteen bytes a turn: 500 turns of ten instructions
        STD ,X++
        STD ,X++
        STD ,X++
        STD ,X++
        STD ,X++
        STD ,X++
        STD ,X++
        CMPX #8000
        BNE fill
        RTI

        INCLUDE "../../programs/vectors.inc"
