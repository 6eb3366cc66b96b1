// parseSource.cpp: the read-and-offer loop over one source.
//
// Module Operations: get on the semi-expression, then parse on the parser,
//   until get returns false; the result of parse is not used.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "parseSource.h"

#include "semiexp.h"

void parseSource(const std::string& source, bool sourceIsFile, IParseSetup& setup) {
  Toker toker(source, sourceIsFile);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  setup.setUp(parser, toker);
  while (se.get())
    parser.parse();
}

#ifdef TEST_PARSESOURCE
#include <iostream>

// Shows each semi-expression of a small source as a rule sees it.
class ShownStatements : public IRule, public IParseSetup {
public:
  bool doTest(ITokCollection* pTc) override {
    std::cout << "\n  " << pTc->show();
    return false;
  }
  void setUp(Parser& parser, Toker& toker) override {
    (void)toker;
    parser.addRule(this);
  }
};

int main() {
  ShownStatements shown;
  parseSource("// a comment\nint count = 0;\nint twice(int n) { return 2 * n; }\n", false, shown);
  std::cout << "\n";
  return 0;
}
#endif
