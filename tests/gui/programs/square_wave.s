* A square wave on the one-bit sound output: 650 instructions a half period, which the
* frame runner samples every 13 instructions, so 50 samples high and 50 low, 220.5 Hz
* at 22050 samples a second.
        INCLUDE "../../programs/mo5.inc"

start   LDS #STACK
        LDB #$01
half    STB PORTB       1 instruction
        EORB #$01       1
        LDX #323        1
wait    LEAX -1,X       323 x 2
        BNE wait
        BRA half        1
irq     RTI
        INCLUDE "../../programs/vectors.inc"
