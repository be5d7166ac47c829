* An opcode that the 6809 does not have ends the run with the fatal message; the
* registers show the machine as the step left it, PC past the bad byte.
        INCLUDE "mo5.inc"

start   LDS #STACK
        LDA #$77
        STA RESULTS
        FCB $02         no such opcode
        LDA #$55        never reached
        STA RESULTS
irq     RTI
        INCLUDE "vectors.inc"
