/* A small fixed-size stack of integers. */
#include <stdio.h>
#include <stdlib.h>

#define STACK_SIZE 16

typedef struct {
    int items[STACK_SIZE];
    /* Both the number of stored items and the index of the next free slot, from 0 to STACK_SIZE. */
    int top;
} Stack;

static void stack_init(Stack *s)
{
    s->top = 0;
}

static int stack_push(Stack *s, int value)
{
    if (s->top >= STACK_SIZE) {
        return -1;
    }
    s->items[s->top++] = value;
    return 0;
}

static int stack_pop(Stack *s, int *value)
{
    /* An empty stack leaves *value untouched. */
    if (s->top == 0) {
        return -1;
    }
    *value = s->items[--s->top];
    return 0;
}

int main(void)
{
    Stack s;
    int i;
    int v;

    stack_init(&s);
    for (i = 0; i < 20; i++) {
        /* Pushes 0 to 15 fit; the one at i = 16 fails, so the pops run from 225 down to 0. */
        if (stack_push(&s, i * i) != 0) {
            printf("full at %d\n", i);
            break;
        }
    }
    while (stack_pop(&s, &v) == 0) {
        printf("%d\n", v);
    }
    return EXIT_SUCCESS;
}
