* A still picture that the load alone draws (loaded_picture.inc).
INVERTED EQU $00
        INCLUDE "loaded_picture.inc"
