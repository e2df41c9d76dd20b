/* A Cortex-M3 with 64 KB of flash, 20 KB of RAM and 256 bytes of EEPROM. The configuration's
   memory regions are the same: IROM1 is FLASH, IRAM1 is RAM, XROM1 is EEPROM.

   Every section ends aligned to 8 bytes, so that one begins where the one before ends and the
   bytes the sections take are the bytes the regions fill. The initialised data is kept in FLASH
   behind the code and copied to RAM by the start-up code. The stack is reserved at the end of
   RAM: 1 KB, or __stack_size bytes (--defsym=__stack_size=N). */
MEMORY
{
    FLASH (rx)  : ORIGIN = 0x08000000, LENGTH = 64K
    RAM (rwx)   : ORIGIN = 0x20000000, LENGTH = 20K
    EEPROM (r)  : ORIGIN = 0x08080000, LENGTH = 256
}

ENTRY(Reset_Handler)
_estack = ORIGIN(RAM) + LENGTH(RAM);
PROVIDE(__stack_size = 0x400);

SECTIONS
{
    .isr_vector :
    {
        KEEP(*(.isr_vector))
        . = ALIGN(8);
    } > FLASH

    .text :
    {
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(8);
    } > FLASH

    .ARM.exidx :
    {
        *(.ARM.exidx .ARM.exidx.*)
        . = ALIGN(8);
    } > FLASH

    .data :
    {
        _sdata = .;
        *(.data .data.*)
        . = ALIGN(8);
        _edata = .;
    } > RAM AT> FLASH
    _sidata = LOADADDR(.data);

    .bss (NOLOAD) :
    {
        _sbss = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(8);
        _ebss = .;
    } > RAM

    .stack (NOLOAD) :
    {
        . = . + __stack_size;
    } > RAM

    .eeprom :
    {
        KEEP(*(.eeprom))
    } > EEPROM
}
