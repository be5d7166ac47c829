* The game extension's two joysticks: port A gives the directions and port B bits 6
* and 7 the fire buttons, 0 while pushed or held. Each direction and button has an
* indicator cell, lit while it is active.

JOY_OFF_COLOUR  EQU     $80     grey on black
JOY_ON_COLOUR   EQU     $0A     black on light green
FIRE_ON_COLOUR  EQU     $13     red on yellow

* Reads both joysticks and recolours the indicators when something changed.
read_joysticks
        LDA     GAME_PORTA
        COMA
        STA     joy_now
        LDA     GAME_PORTB
        COMA
        ANDA    #$C0
        STA     fire_now
        LDD     joy_now
        CMPD    joy_shown
        BEQ     read_joysticks_end
        STD     joy_shown
        LDU     #joy_indicators
read_joysticks_next
        LDX     ,U
        BEQ     read_joysticks_end
        LDD     joy_shown
        ANDA    2,U
        BNE     read_joysticks_on
        ANDB    3,U
        BNE     read_joysticks_on
        LDA     #JOY_OFF_COLOUR
        BRA     read_joysticks_show
read_joysticks_on
        LDA     4,U
read_joysticks_show
        LDB     #1
        JSR     colour_cells
        LEAU    5,U
        BRA     read_joysticks_next
read_joysticks_end
        RTS

* Indicator cell, direction bit of joy_now, button bit of fire_now, colour when lit.
joy_indicators
        FDB     17*320+4
        FCB     $01,$00,JOY_ON_COLOUR   joystick 1 up
        FDB     19*320+4
        FCB     $02,$00,JOY_ON_COLOUR   joystick 1 down
        FDB     18*320+2
        FCB     $04,$00,JOY_ON_COLOUR   joystick 1 left
        FDB     18*320+6
        FCB     $08,$00,JOY_ON_COLOUR   joystick 1 right
        FDB     18*320+4
        FCB     $00,$40,FIRE_ON_COLOUR  joystick 1 fire
        FDB     17*320+17
        FCB     $10,$00,JOY_ON_COLOUR   joystick 2 up
        FDB     19*320+17
        FCB     $20,$00,JOY_ON_COLOUR   joystick 2 down
        FDB     18*320+15
        FCB     $40,$00,JOY_ON_COLOUR   joystick 2 left
        FDB     18*320+19
        FCB     $80,$00,JOY_ON_COLOUR   joystick 2 right
        FDB     18*320+17
        FCB     $00,$80,FIRE_ON_COLOUR  joystick 2 fire
        FDB     0
