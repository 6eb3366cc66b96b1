// DisabledGroups.cpp: following the conditionals of a file to find where
//   its #if 0 groups begin and end.
//
// Module Operations: only the directive word after "#" and, for "if", its
//   condition are read. The condition is "0" or "( 0 )", up to the line end
//   or a comment; any other condition may hold, and its group is read.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "DisabledGroups.h"

#include "declarationShapes.h"
#include "tokenText.h"

DisabledGroups::DisabledGroups() : depth(0) {}

bool DisabledGroups::conditionIsZero(const TokenView& se, int from) {
  if (from < se.length() && isToken(se[from], "0"))
    return closesDirective(se, from + 1);
  if (from + 2 < se.length() && isToken(se[from], "(") && isToken(se[from + 1], "0") && isToken(se[from + 2], ")"))
    return closesDirective(se, from + 3);
  return false;
}

// The directive whose "#" is token hash. Outside a group only "#if 0"
// matters; inside one, nested conditionals are counted so that only the
// group's own "#else", "#elif" or "#endif" ends it.
void DisabledGroups::follow(const TokenView& se, int hash) {
  if (hash + 1 >= se.length())
    return;
  const std::string_view word = se[hash + 1];
  const bool opens = isToken(word, "if") || isToken(word, "ifdef") || isToken(word, "ifndef");
  if (depth == 0) {
    if (isToken(word, "if") && conditionIsZero(se, hash + 2))
      depth = 1;
    return;
  }
  if (opens) {
    ++depth;
    return;
  }
  if (isToken(word, "endif")) {
    --depth;
    return;
  }
  const bool otherBranch = isToken(word, "else") || isToken(word, "elif") || isToken(word, "elifdef") ||
                           isToken(word, "elifndef");
  if (otherBranch && depth == 1)
    depth = 0;
}

#ifdef TEST_DISABLEDGROUPS
#include <iostream>

#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("int a;\n#if 0\nint b;\n#ifdef X\n#else\nint c;\n#endif\n#else\nint d;\n#endif\n", false);
  SemiExp se(&toker);
  DisabledGroups groups;
  while (se.get()) {
    const bool covered = groups.covers(TokenView(&se));
    std::cout << "\n  " << (covered ? "skipped:" : "read:   ") << se.show();
  }
  std::cout << "\n";
  return 0;
}
#endif
