// DisabledGroups.h: tells which semi-expressions of a file lie in an #if 0
//   group, so that the statement rules pass over code the compiler never sees.
//
// Module Operations: a statement rule hands every semi-expression to covers
//   before it looks at it. An "#if 0" line opens a group; the group runs to
//   its "#else", "#elif" or matching "#endif" line, nested conditionals
//   counted. covers is true for every semi-expression from the "#if 0" line
//   to the line that ends the group, so the braces inside move no scope.
//   Each rule keeps its own object: the rules are offered each statement one
//   after another and share no state.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef DISABLEDGROUPS_H
#define DISABLEDGROUPS_H

#include <string_view>

#include "tokenView.h"

class DisabledGroups {
public:
  DisabledGroups();
  bool covers(const TokenView& se);

private:
  void follow(const TokenView& se, int hash);
  static bool conditionIsZero(const TokenView& se, int from);

  // 0 outside a group; inside one, 1 plus the conditionals opened in it.
  int depth;
};

// Most statements are no preprocessor line: one test of the census tells.
inline bool DisabledGroups::covers(const TokenView& se) {
  const bool inside = depth > 0;
  if (!se.mayHold("#"))
    return inside;
  const int hash = se.find("#");
  if (hash < se.length())
    follow(se, hash);
  return inside || depth > 0;
}

#endif
