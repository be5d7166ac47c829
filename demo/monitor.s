* The demo's own monitor in the top of the ROM image: reset, the frame-counting IRQ
* handler, the two light-pen entry points and the vectors.
*
* The snapshot loader patches trap bytes followed by RTS at 0xF168, 0xF181, 0xF1AF,
* 0xF531 and 0xF548, so no code lies at those addresses. The light-pen entries are plain
* RTS here; once patched, the emulator answers them:
*   JSR pen_button_entry      C set while the pen button is held
*   JSR pen_position_entry    pen x and y as words at 6,S and 8,S as the trap sees S:
*                             with 8 bytes reserved before the JSR, at 4,S and 6,S after it

        ORG     $F531
pen_button_entry
        RTS
        ORG     $F548
pen_position_entry
        RTS

        ORG     $F600
reset   ORCC    #$50            no interrupt until the demo is set up
        LDS     #stack_top
        LDA     #$20
        TFR     A,DP
        CLR     $A7C2           control registers 0: the direction registers at
        CLR     $A7C3           the ports, as the reset line leaves them
        CLR     $A7CE
        LDA     #$5F            port A: plane and border out, bits 5 and 7 in
        STA     $A7C0
        LDA     #$7F            port B: sound and key number out, the key's state in
        STA     $A7C1
        CLR     $A7CC           game port A: the joystick directions in
* (Game port B needs nothing: its writes always reach the port, converter out.)
        LDA     #$04            control registers: data, not direction, at the ports
        STA     $A7C2
        STA     $A7C3
        STA     $A7CE
        STA     $A7CF
        JMP     demo_start

* One IRQ per frame: count it. Extended addressing, whatever DP holds.
irq_handler
        LDD     >frames
        ADDD    #1
        STD     >frames
no_interrupt
        RTI

        ORG     $FFF2
        FDB     no_interrupt    SWI3
        FDB     no_interrupt    SWI2
        FDB     no_interrupt    FIRQ
        FDB     irq_handler     IRQ
        FDB     no_interrupt    SWI
        FDB     no_interrupt    NMI
        FDB     reset           RESET
