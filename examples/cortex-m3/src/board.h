/* The board: the clock and the EEPROM's calibration record. */
#ifndef BOARD_H
#define BOARD_H

#include <stdint.h>

#define TICKS_PER_MICROSECOND 72u

/* Kept in the EEPROM (.eeprom), written by the factory. */
extern const uint8_t calibration[4];

#endif
