// Bodies made by function-like macros, as googletest's TEST(Suite, Name),
// and macros whose braces hold a list of values instead.
#define TEST(suite, name) int suite##_##name()
#define CASE(text, tag) int case_##tag()
#define LIST(name) static const int name[] =
#define ASSIGN =
#define HIDDEN_LIST(name) static const int name[] ASSIGN

TEST(Parser, ReadsNumbers) { return 1; }
TEST(Parser, ReadsWords) {
  int words = 2;
  return words;
}
CASE("a description, with \"quotes\" and commas", quoted) { return 3; }
// Spelled without its blanks, the first argument holds a trigraph.
CASE(odd ?? !tokens, odd) { return 4; }

LIST(primes) { 2, 3, 5 };
HIDDEN_LIST(squares) { 1, 4, 9 };

int main() { return Parser_ReadsNumbers() + Parser_ReadsWords() + case_quoted() + case_odd() + primes[0] + squares[1] - 16; }
