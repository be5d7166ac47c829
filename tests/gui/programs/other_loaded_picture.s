* The picture of loaded_picture.s with every pixel in another colour: what a second
* load changes everywhere.
INVERTED EQU $FF
        INCLUDE "loaded_picture.inc"
