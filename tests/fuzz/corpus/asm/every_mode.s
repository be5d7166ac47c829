* addressing modes, directives and expressions
value   EQU     $1234
count   SET     %101
        ORG     $2000
        SETDP   $20
start   LDA     #'A
        LDB     <$40
        LDX     >value
        LDY     [value]
        LEAX    5,X
        LEAY    -129,Y
        LDD     [,S++]
        STA     ,-U
        LDA     A,X
        LDB     [D,Y]
        LEAU    start,PCR
        LDX     [<table,PCR]
        PSHS    A,B,X,Y,U,PC,CC,DP
        PULU    D,X
        TFR     D,X
        EXG     A,B
        CMPX    #(value+2)*3/4%5
        ANDCC   #~$50
        LBNE    far
        BEQ     start
        SWI2
table   FDB     start,*+4,value<<1|1^3&7>>2
        FCB     1,2,-1,$FF
        FCC     /text/
        RMB     16
        FILL    $AA,8
far     RTS
        END     start
