/*
 * Switches the LED through its own bit of board_port_a, leaving the other bits unchanged.
 */
#include "board.h"
#include "led.h"

volatile unsigned int board_port_a;

void led_on(void) { board_port_a |= 1u << BOARD_LED_BIT; }

void led_off(void) { board_port_a &= ~(1u << BOARD_LED_BIT); }

int led_is_on(void) { return (board_port_a >> BOARD_LED_BIT) & 1u; }
