// HeldStatements.h: the statements a rule records until it reports them.
//
// Module Operations: keep(pTc) records the display text of the statement
//   (show()) and the location of its first shown token; withdrawLast takes
//   the last one back (none when there is none); reportAll hands each over
//   in the order kept, letting each go as it goes, and ends the rule's
//   report. A display text that is a stretch of the file's text is
//   held as that stretch (28 bytes with its location, the text shared by
//   all); any other is held as text of its own. So a file of three million
//   one-line globals holds 84 MB of records, not three million strings.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef HELDSTATEMENTS_H
#define HELDSTATEMENTS_H

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "ITokCollection.h"
#include "RuleFindings.h"
#include "shownStretch.h"
#include "sourceText.h"
#include "tokenLocation.h"

class HeldStatements {
public:
  HeldStatements();
  void keep(ITokCollection* pTc);
  void withdrawLast();
  void reportAll(const RuleFindings& findings);
  std::size_t size() const;

private:
  // A statement: where it stands, and its stretch, or (an empty stretch)
  // the index of its own text in texts.
  struct Held {
    TokenLocation at;
    ShownStretch shown;
  };

  std::deque<Held> held;
  std::deque<std::string> texts;
  std::shared_ptr<const SourceText> source;
};

#endif
