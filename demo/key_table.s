* The MO5 keys by key number, as port B tests them: where the drawn keyboard shows
* the key (cell address, width in cells, 0 for a key that is not drawn) and its name,
* five characters; the drawn label is the name's first width characters. The arrow
* keys are named by their glyphs: [ left, ] right, ^ up, _ down.

key_table
        FDB     13*320+18
        FCB     1
        FCC     "N    "        key 0
        FDB     11*320+31
        FCB     3
        FCC     "EFF  "        key 1
        FDB     12*320+19
        FCB     1
        FCC     "J    "        key 2
        FDB     12*320+17
        FCB     1
        FCC     "H    "        key 3
        FDB     11*320+18
        FCB     1
        FCC     "U    "        key 4
        FDB     11*320+16
        FCB     1
        FCC     "Y    "        key 5
        FDB     10*320+17
        FCB     1
        FCC     "7    "        key 6
        FDB     10*320+15
        FCB     1
        FCC     "6    "        key 7
        FDB     13*320+20
        FCB     1
        FCC     ",    "        key 8
        FDB     10*320+31
        FCB     3
        FCC     "INS  "        key 9
        FDB     12*320+21
        FCB     1
        FCC     "K    "        key 10
        FDB     12*320+15
        FCB     1
        FCC     "G    "        key 11
        FDB     11*320+20
        FCB     1
        FCC     "I    "        key 12
        FDB     11*320+14
        FCB     1
        FCC     "T    "        key 13
        FDB     10*320+19
        FCB     1
        FCC     "8    "        key 14
        FDB     10*320+13
        FCB     1
        FCC     "5    "        key 15
        FDB     13*320+22
        FCB     1
        FCC     ".    "        key 16
        FDB     10*320+35
        FCB     4
        FCC     "HOME "        key 17
        FDB     12*320+23
        FCB     1
        FCC     "L    "        key 18
        FDB     12*320+13
        FCB     1
        FCC     "F    "        key 19
        FDB     11*320+22
        FCB     1
        FCC     "O    "        key 20
        FDB     11*320+12
        FCB     1
        FCC     "R    "        key 21
        FDB     10*320+21
        FCB     1
        FCC     "9    "        key 22
        FDB     10*320+11
        FCB     1
        FCC     "4    "        key 23
        FDB     13*320+26
        FCB     1
        FCC     "@    "        key 24
        FDB     14*320+37
        FCB     1
        FCC     "]    "        key 25
        FDB     12*320+25
        FCB     1
        FCC     "M    "        key 26
        FDB     12*320+11
        FCB     1
        FCC     "D    "        key 27
        FDB     11*320+24
        FCB     1
        FCC     "P    "        key 28
        FDB     11*320+10
        FCB     1
        FCC     "E    "        key 29
        FDB     10*320+23
        FCB     1
        FCC     "0    "        key 30
        FDB     10*320+9
        FCB     1
        FCC     "3    "        key 31
        FDB     14*320+13
        FCB     5
        FCC     "SPACE"        key 32
        FDB     14*320+35
        FCB     1
        FCC     "_    "        key 33
        FDB     13*320+16
        FCB     1
        FCC     "B    "        key 34
        FDB     12*320+9
        FCB     1
        FCC     "S    "        key 35
        FDB     13*320+24
        FCB     1
        FCC     "/    "        key 36
        FDB     11*320+8
        FCB     1
        FCC     "Z    "        key 37
        FDB     10*320+25
        FCB     1
        FCC     "-    "        key 38
        FDB     10*320+7
        FCB     1
        FCC     "2    "        key 39
        FDB     13*320+10
        FCB     1
        FCC     "X    "        key 40
        FDB     14*320+33
        FCB     1
        FCC     "[    "        key 41
        FDB     13*320+14
        FCB     1
        FCC     "V    "        key 42
        FDB     12*320+7
        FCB     1
        FCC     "Q    "        key 43
        FDB     12*320+27
        FCB     1
        FCC     "*    "        key 44
        FDB     11*320+6
        FCB     1
        FCC     "A    "        key 45
        FDB     10*320+27
        FCB     1
        FCC     "+    "        key 46
        FDB     10*320+5
        FCB     1
        FCC     "1    "        key 47
        FDB     13*320+8
        FCB     1
        FCC     "W    "        key 48
        FDB     13*320+35
        FCB     1
        FCC     "^    "        key 49
        FDB     13*320+12
        FCB     1
        FCC     "C    "        key 50
        FDB     12*320+0
        FCB     3
        FCC     "RAZ  "        key 51
        FDB     12*320+29
        FCB     3
        FCC     "ENT  "        key 52
        FDB     11*320+0
        FCB     3
        FCC     "CNT  "        key 53
        FDB     11*320+26
        FCB     3
        FCC     "ACC  "        key 54
        FDB     10*320+0
        FCB     4
        FCC     "STOP "        key 55
        FDB     13*320+0
        FCB     5
        FCC     "SHIFT"        key 56
        FDB     13*320+28
        FCB     5
        FCC     "BASIC"        key 57
        FDB     0
        FCB     0
        FCC     "?    "        key 58: no key
        FDB     0
        FCB     0
        FCC     "?    "        key 59: no key
        FDB     0
        FCB     0
        FCC     "?    "        key 60: no key
        FDB     0
        FCB     0
        FCC     "?    "        key 61: no key
        FDB     0
        FCB     0
        FCC     "?    "        key 62: no key
        FDB     0
        FCB     0
        FCC     "?    "        key 63: no key
