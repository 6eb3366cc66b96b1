// Directives and brackets spelled with digraphs.
%:define INIT(x) { x, x }
%:define BODY(x) { return x; }

static int values<:2:> = INIT(3);

int twice(int x) <% return 2 * x; %>

int main() { return twice(values<:1:>) - 5; }
