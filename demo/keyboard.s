* Keyboard tester: every key number 0-63 is written to port B (bits 1-6) and bit 7 read
* back, 0 while that key is down. A key going down lights its key on the drawn
* keyboard, shows its name and number and asks for a beep (SPACE asks for the tune);
* going up it turns dark again.

KEY_ENTRY       EQU     8       bytes per key_table entry
KEY_UP_COLOUR   EQU     $74     white on blue
KEY_DOWN_COLOUR EQU     $03     black on yellow
KEY_SPACE       EQU     32
KEY_NAME_AT     EQU     9*320+26
KEY_NUMBER_AT   EQU     9*320+32

* Draws every key of key_table with its label, dark.
draw_keyboard
        CLRB
draw_keyboard_key
        STB     key_num
        BSR     key_entry
        LDB     2,Y
        BEQ     draw_keyboard_next
        LDX     ,Y
        LEAU    3,Y
        JSR     draw_count
        LDB     key_num
        LDA     #KEY_UP_COLOUR
        BSR     key_colour
draw_keyboard_next
        LDB     key_num
        INCB
        CMPB    #64
        BNE     draw_keyboard_key
        RTS

* Y ← the key_table entry of key B. Uses A, B.
key_entry
        LDA     #KEY_ENTRY
        MUL
        ADDD    #key_table
        TFR     D,Y
        RTS

* Colours the drawn key B with A; nothing for a key that is not drawn.
key_colour
        PSHS    A
        BSR     key_entry
        PULS    A
        LDB     2,Y
        BEQ     key_colour_end
        LDX     ,Y
        JMP     colour_cells
key_colour_end
        RTS

* Tests every key and acts on those that went down or up since the last scan.
scan_keys
        LDX     #key_state
        CLRB
scan_keys_next
        TFR     B,A
        ASLA                    key number in bits 1-6, sound bit 0
        STA     PORTB
        LDA     PORTB
        COMA                    bit 7 now set while the key is down
        ANDA    #$80
        CMPA    ,X
        BNE     scan_keys_changed
scan_keys_step
        LEAX    1,X
        INCB
        CMPB    #64
        BNE     scan_keys_next
        RTS
scan_keys_changed
        STA     ,X
        PSHS    B,X
        BSR     key_changed
        PULS    B,X
        BRA     scan_keys_step

* Key B went down (A = $80) or up (A = 0).
key_changed
        STB     key_num
        TSTA
        BNE     key_went_down
        LDA     #KEY_UP_COLOUR
        BRA     key_colour
key_went_down
        LDA     #KEY_DOWN_COLOUR
        BSR     key_colour
        LDB     key_num
        BSR     key_entry
        LEAU    3,Y
        LDX     #KEY_NAME_AT
        LDB     #5
        JSR     draw_count
        LDB     key_num
        CLRA
        LDX     #KEY_NUMBER_AT
        JSR     draw_decimal2
        LDA     #1
        LDB     key_num
        CMPB    #KEY_SPACE
        BEQ     key_wants_tune
        STA     beep_wanted
        RTS
key_wants_tune
        STA     tune_wanted
        RTS

        INCLUDE "key_table.s"
