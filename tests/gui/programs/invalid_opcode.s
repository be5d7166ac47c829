* Paints the border cyan, then meets an opcode that the 6809 does not have. Frames
* that run after the report, until the window has closed, loop behind it.
        INCLUDE "../../programs/mo5.inc"

start   LDS #STACK
        LDA #6*2        border 6
        STA PORTA
        FCB $02         no such opcode
idle    BRA idle
irq     RTI
        INCLUDE "../../programs/vectors.inc"
