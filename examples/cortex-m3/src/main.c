#include <string.h>

#include "board.h"
#include "uptime.h"

const uint8_t calibration[4] __attribute__((section(".eeprom"), used)) = {0x12, 0x34, 0x56, 0x78};

/* Initialised data (.data) and data cleared at reset (.bss). */
static char greeting[24] = "cortex-m3 up";
static volatile uint64_t ticks = 123456789012345ull;
static char line[64];
static volatile uint32_t seconds;

int main(void) {
    for (;;) {
        /* newlib's memcpy and strlen */
        memcpy(line, greeting, strlen(greeting) + 1);
        seconds = (uint32_t)seconds_of(ticks) + calibration[0];
        ticks += TICKS_PER_MICROSECOND;
    }
}
