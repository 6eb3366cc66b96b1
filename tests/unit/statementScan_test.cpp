// Unit tests of StatementScan: every answer equals a plain search of the
// collection as it is when asked, whatever was done to it since the scan
// was taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "semiexp.h"
#include "statementScan.h"
#include "tokenizer.h"

namespace {

// Checks StatementScan against slow searches that can be trusted by reading them. Each source is
// cut into statements, each statement goes through a fixed series of edits, and after every edit
// expectMatches() refreshes the scan and compares its answers with searches over a fresh copy of
// the tokens. The edits build on one another, so the scan must follow a list that is trimmed,
// shortened, lengthened and rewritten in place. An absent token is reported as the length, which
// the callers also use as the test for presence.
int plainFirst(ITokCollection& tc, const std::string& tok) {
  for (int i = 0; i < tc.length(); ++i)
    if (tc[i] == tok)
      return i;
  return tc.length();
}

// Tokens are the outer loop, so the earliest token wins whatever the order of the words: in "while
// ( if" the answer is 0, for "while", although "if" is tried first.
int plainFirstControl(ITokCollection& tc) {
  for (int i = 0; i < tc.length(); ++i)
    for (const char* word : {"if", "for", "while", "switch", "catch"})
      if (tc[i] == word)
        return i;
  return tc.length();
}

// Absence is -1 here, not the length as in the searches for the first match. Passing the same text
// twice searches for that one token.
int plainLast(ITokCollection& tc, const std::string& a, const std::string& b) {
  int last = -1;
  for (int i = 0; i < tc.length(); ++i)
    if (tc[i] == a || tc[i] == b)
      last = i;
  return last;
}

// Compares through a copy of the tokens, so that the collection itself is
// read only by the scan (operator[] would make its census untrusted).
void expectMatches(StatementScan& scan, SemiExp& se, const std::string& context) {
  // Must come before any question, since the list may have been edited since the last call.
  scan.refresh(&se);
  std::vector<std::string> toks;
  for (int i = 0; i < se.length(); ++i)
    toks.push_back(std::string(se.tokenAt(i)));
  Toker copyToker("", false);
  SemiExp copy(&copyToker);
  for (const std::string& tok : toks)
    copy.push_back(tok);
  SCOPED_TRACE(context + ":" + copy.show());
  const struct {
    StatementScan::Mark mark;
    const char* tok;
  } marks[] = {{StatementScan::openParen, "("},
               {StatementScan::openBrace, "{"},     {StatementScan::closeBrace, "}"},
               {StatementScan::scopeOperator, "::"}, {StatementScan::classWord, "class"},
               {StatementScan::enumWord, "enum"},   {StatementScan::structWord, "struct"},
               {StatementScan::virtualWord, "virtual"}};
  ASSERT_EQ(scan.length(), copy.length());
  for (const auto& m : marks) {
    EXPECT_EQ(scan.first(m.mark), plainFirst(copy, m.tok)) << m.tok;
    EXPECT_EQ(scan.holds(m.mark), plainFirst(copy, m.tok) < copy.length()) << m.tok;
  }
  EXPECT_EQ(scan.first(StatementScan::controlWord), plainFirstControl(copy));
  EXPECT_EQ(scan.lastColon(), plainLast(copy, ":", ":"));
  EXPECT_EQ(scan.lastStop(), plainLast(copy, ":", ";"));
  bool colonAfterParen = false;
  // Starts at 1 because each colon is judged by the token before it.
  for (int i = 1; i < copy.length(); ++i)
    colonAfterParen = colonAfterParen || (copy[i] == ":" && copy[i - 1] == ")");
  EXPECT_EQ(scan.colonAfterCloseParen(), colonAfterParen);
  // Only the first paren counts. An absent one gives the length, and without the upper bound the
  // last token would be taken for the word before it; the lower bound keeps a paren at the front
  // from reading index -1.
  const int paren = plainFirst(copy, "(");
  bool controlBeforeParen = false;
  for (const char* word : {"if", "for", "while", "switch", "catch"})
    controlBeforeParen = controlBeforeParen || (paren > 0 && paren < copy.length() && copy[paren - 1] == word);
  EXPECT_EQ(scan.controlKeywordBeforeParen(), controlBeforeParen);
  for (const char* last : {"{", "}", ";"})
    EXPECT_EQ(scan.endsWith(last[0]), copy.length() > 0 && copy[copy.length() - 1] == last) << last;
  // Leading newlines are skipped, so a list starting with two of them gives 2, but an empty list
  // or one of newlines alone gives 0.
  int shown = 0;
  while (shown < copy.length() && copy[shown] == "\n")
    ++shown;
  EXPECT_EQ(scan.firstShown(), shown < copy.length() ? shown : 0);
}

TEST(StatementScanTest, AnswersAsAPlainSearchAfterEveryEdit) {
  // The fourth source has words such as "classy" and "virtually", which begin with a marked word
  // but must not match it.
  const std::vector<std::string> sources = {
      "\n\nclass X : public B {\npublic:\n  X(int a) : B(a), m(a) {\n  }\n  virtual ~X();\n",
      "  virtual void f() const = 0;\n  enum E { a, b };\n  struct S s;\nint A::A(long n) {\n",
      "  if (a) {\n  for (;;) {\n  while (b) {\n  switch (c) {\n  } catch (e) {\n",
      "\n\n\n;\n  x ? y : z;\n  f(g(h));\n  a::b::c ( ) :: d : e ;\n  classy enumerate structure virtually;\n",
      "#define A(x) (x)\n#include <a.h>\n",
  };
  for (const std::string& source : sources) {
    Toker toker(source, false);
    SemiExp se(&toker);
    StatementScan scan;
    while (se.get()) {
      // Called once for each new statement; after the edits below, refresh() alone has to notice
      // the change.
      scan.forget();
      expectMatches(scan, se, "as collected");
      se.trimFront();
      expectMatches(scan, se, "trimmed");
      // Nothing changed since the last refresh, so the answers must stay the same.
      expectMatches(scan, se, "trimmed again");
      se.remove(":");
      expectMatches(scan, se, "without a colon");
      se.push_back("(");
      expectMatches(scan, se, "with a paren appended");
      if (se.length() > 0)
        se[0] = "virtual";
      expectMatches(scan, se, "first token changed");
      // Rewriting a token leaves the length as it was, so a length comparison alone wouldn't
      // reveal it. With a single token, this would overwrite the first one changed just above.
      if (se.length() > 1)
        se[se.length() - 1] = "}";
      expectMatches(scan, se, "last token changed in place");
    }
  }
}

}  // namespace
