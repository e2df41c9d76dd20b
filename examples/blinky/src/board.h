/* The blinky board: one LED on port A, bit 5, and the port's registers. */
#ifndef BOARD_H
#define BOARD_H

#define BOARD_LED_BIT 5u
#define BOARD_TICKS_PER_BLINK 50000u

extern volatile unsigned int board_port_a;

#endif
