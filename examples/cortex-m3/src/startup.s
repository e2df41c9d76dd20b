/* Start-up of the Cortex-M3: the vector table, and the reset handler, which copies the
   initialised data from its copy in flash to RAM, clears .bss and calls main. */
        .syntax unified
        .cpu    cortex-m3
        .thumb

        .section .isr_vector, "a"
        .globl  vectors
vectors:
        .word   _estack
        .word   Reset_Handler
        .word   Default_Handler         /* NMI */
        .word   Default_Handler         /* HardFault */

        .text
        .thumb_func
        .globl  Reset_Handler
Reset_Handler:
        ldr     r0, =_sdata
        ldr     r1, =_edata
        ldr     r2, =_sidata
copy:   cmp     r0, r1
        bhs     clear
        ldr     r3, [r2], #4
        str     r3, [r0], #4
        b       copy
clear:  ldr     r0, =_sbss
        ldr     r1, =_ebss
        movs    r3, #0
zero:   cmp     r0, r1
        bhs     run
        str     r3, [r0], #4
        b       zero
run:    bl      main
        .thumb_func
Default_Handler:
        b       Default_Handler
        .ltorg
