/* Start-up: the reset entry and the vector that points at main. */
        .section .vectors, "a"
        .globl  _start
_start:
        .long   main
        .long   0
