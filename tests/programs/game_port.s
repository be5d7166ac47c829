* The game extension's port A shows the joystick directions and port B the fire
* buttons, all active low. The IRQ handler appends both port bytes at RESULTS once a
* frame; the script drives them with keypad keys and with host joysticks.
        INCLUDE "mo5.inc"
NEXT    EQU RESULTS+$100

start   LDS #STACK
        LDX #RESULTS
        STX NEXT
        CLR GAMEB       converter at 0, the button bits read as stored OR $C0
        ANDCC #$EF
idle    BRA idle

irq     LDX NEXT
        LDA GAMEA
        LDB GAMEB
        STD ,X++
        STX NEXT
        RTI
        INCLUDE "vectors.inc"
