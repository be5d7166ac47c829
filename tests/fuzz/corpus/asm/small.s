        ORG $C000
loop    LDA #$12
        STA $A7C0
        BRA loop
        END loop
