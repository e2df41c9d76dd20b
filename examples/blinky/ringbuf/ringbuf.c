/*
 * Keeps the newest RINGBUF_SIZE bytes in order: head is the oldest byte's index and count the
 * number held. A put into a full buffer overwrites the oldest; a get from an empty one returns -1.
 */
#include "ringbuf.h"

void ringbuf_init(struct ringbuf* buffer) {
    buffer->head = 0;
    buffer->count = 0;
}

void ringbuf_put(struct ringbuf* buffer, unsigned char value) {
    buffer->data[(buffer->head + buffer->count) % RINGBUF_SIZE] = value;
    if (buffer->count < RINGBUF_SIZE) {
        ++buffer->count;
    } else {
        buffer->head = (buffer->head + 1) % RINGBUF_SIZE;
    }
}

int ringbuf_get(struct ringbuf* buffer) {
    if (buffer->count == 0) {
        return -1;
    }
    int value = buffer->data[buffer->head];
    buffer->head = (buffer->head + 1) % RINGBUF_SIZE;
    --buffer->count;
    return value;
}
