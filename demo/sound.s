* Sound: a beep through the one-bit output (system port B bit 0) and a tune through
* the game extension's 6-bit converter (port B bits 0-5). Both are square waves made
* by counting instructions: at 50 frames of 5740 instructions a second, a half period
* of 5+2n instructions (tone_wait n) gives 287300/(10+4n) Hz.

BEEP_WAIT       EQU     55      1249 Hz
BEEP_HALVES     EQU     75      30 ms
CONVERTER_STEP  EQU     $30     the tune's amplitude: 48 of 63
NOTE_GAP        EQU     400     loops of silence between two notes

* Plays a beep or the tune when one was asked for.
play_wanted
        TST     tune_wanted
        BEQ     play_wanted_beep
        CLR     tune_wanted
        CLR     beep_wanted
        BRA     play_tune
play_wanted_beep
        TST     beep_wanted
        BEQ     play_wanted_end
        CLR     beep_wanted
        LDA     #$01
        STA     tone_mask
        LDA     #BEEP_WAIT
        STA     tone_wait
        LDY     #BEEP_HALVES
        LDX     #PORTB
        BRA     tone
play_wanted_end
        RTS

* Plays the notes of the tune one after the other.
play_tune
        LDA     #CONVERTER_STEP
        STA     tone_mask
        LDU     #tune
play_tune_note
        LDA     ,U
        BEQ     play_tune_end
        STA     tone_wait
        LDY     1,U
        LEAU    3,U
        LDX     #GAME_PORTB
        BSR     tone
        LDY     #NOTE_GAP
play_tune_gap
        LEAY    -1,Y
        BNE     play_tune_gap
        BRA     play_tune_note
play_tune_end
        RTS

* Square wave on the port at X: Y half periods (at least 1) of 5+2*tone_wait
* instructions, toggling the bits of tone_mask; the port is left at 0. Uses A, B, Y.
tone    CLRA
tone_half
        EORA    tone_mask
        STA     ,X
        LDB     tone_wait
tone_wait_loop
        DECB
        BNE     tone_wait_loop
        LEAY    -1,Y
        BNE     tone_half
        CLR     ,X
        RTS

* Notes: tone_wait, then the number of half periods (an eighth of a second, the last
* three eighths): C5 E5 G5 C6 G5 C6.
tune    FCB     135
        FDB     131
        FCB     106
        FDB     165
        FCB     89
        FDB     196
        FCB     66
        FDB     262
        FCB     89
        FDB     196
        FCB     66
        FDB     786
        FCB     0
