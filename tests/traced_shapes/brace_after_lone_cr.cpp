// A function-like macro whose braces open no body, right after a line that ends in a lone carriage return.#define PAIR(a) { a, a }
static int pair[2] = PAIR(4);

int main() { return pair[0] + pair[1] - 7; }
