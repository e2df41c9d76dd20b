/* A small ring buffer of bytes, built as a library of its own. */
#ifndef RINGBUF_H
#define RINGBUF_H

#define RINGBUF_SIZE 16u

struct ringbuf {
    unsigned char data[RINGBUF_SIZE];
    unsigned int head;
    unsigned int count;
};

void ringbuf_init(struct ringbuf* buffer);
void ringbuf_put(struct ringbuf* buffer, unsigned char value);
int ringbuf_get(struct ringbuf* buffer);

#endif
