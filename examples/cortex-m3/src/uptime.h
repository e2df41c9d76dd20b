/* The time since reset, from the 64-bit tick counter. */
#ifndef UPTIME_H
#define UPTIME_H

#include <stdint.h>

/* Whole seconds in ticks: a 64-bit division, which the compiler leaves to libgcc. */
uint64_t seconds_of(uint64_t ticks);

#endif
