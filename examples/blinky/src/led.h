/*
 * Declares the calls that switch the LED and read its state.
 */
#ifndef LED_H
#define LED_H

void led_on(void);
void led_off(void);
int led_is_on(void);

#endif
