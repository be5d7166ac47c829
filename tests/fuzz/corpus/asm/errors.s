x EQU y
y EQU x
        LDA #x
        LDA 300,PCR
        LDB <$1234
        BRA nowhere
        FOO
