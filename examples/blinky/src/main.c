/*
 * Blinks the LED forever with busy waits, recording its state after each switch in a ring buffer
 * initialised first. The volatile counter in delay keeps the compiler from dropping the empty
 * loop.
 */
#include "board.h"
#include "led.h"
#include "ringbuf.h"

/* Calibration bytes that the EEPROM file carries. */
__attribute__((section(".eeprom"))) const unsigned char calibration[4] = {0x12, 0x34, 0x56, 0x78};

static struct ringbuf history;

static void delay(unsigned int ticks) {
    for (volatile unsigned int i = 0; i < ticks; ++i) {
    }
}

int main(void) {
    ringbuf_init(&history);
    for (;;) {
        led_on();
        ringbuf_put(&history, (unsigned char)led_is_on());
        delay(BOARD_TICKS_PER_BLINK);
        led_off();
        ringbuf_put(&history, (unsigned char)led_is_on());
        delay(BOARD_TICKS_PER_BLINK);
    }
}
