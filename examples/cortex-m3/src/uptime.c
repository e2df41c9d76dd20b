#include "uptime.h"

#include "board.h"

/* Initialised data: kept in flash, copied to RAM at reset. */
static volatile uint64_t ticks_per_second = 1000000ull * TICKS_PER_MICROSECOND;

uint64_t seconds_of(uint64_t ticks) {
    return ticks / ticks_per_second;
}
