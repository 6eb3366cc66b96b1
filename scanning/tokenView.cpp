// tokenView.cpp: taking a view of a token collection.
//
// Module Operations: a SemiExp lends its token array; other collections are
//   gathered into a list of token addresses through operator[].
// Build Process: part of the stylewarden_scanning library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "tokenView.h"

// Any other collection: the address of every token, read once.
void TokenView::gather() {
  gathered.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    gathered.push_back(&(*source)[i]);
}

#ifdef TEST_TOKENVIEW
#include <iostream>

int main() {
  Toker toker("virtual void f ( ) ;", false);
  SemiExp se(&toker);
  se.get();
  TokenView view(&se);
  std::cout << "tokens: " << view.length() << ", \"(\" at " << view.find("(")
            << ", \"g\" at " << view.find("g") << "\n";
  return 0;
}
#endif
