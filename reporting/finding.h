// finding.h: one finding of a coding-standard rule, as data.
//
// Module Operations: the rule's index in the rule catalogue, the file, the
//   line and column of the finding's first token, and the entry text exactly
//   as the plain report prints it (empty for the file-level rules, which
//   have no entry). An entry that is a statement's display text comes as a
//   stretch of the file's text with that text, shared (16 bytes where a
//   copy costs the statement's length): entryOf gives the text either way,
//   and whatever holds findings holds them so. A rule fills everything but
//   the path, the state and the occurrence, which the run's filter stamps:
//   whether a comment or the baseline dropped the finding, and how (state),
//   whether a baseline was measured against at all (baselineRead: "new" or
//   "unchanged" to a SARIF log, where it was), and, where a baseline is
//   read or written, its number among the findings of its rule with the
//   same entry text in the file (occurrence; 0 otherwise), which with the
//   rule, the path and the entry makes its identity (findingIdentity.h).
//   Findings are moved, not copied, on their way to the output. fileStart
//   is the location of a finding about the whole file; such a finding has
//   no entry (isFileLevel). stateText says how a dropped finding was.
// Build Process: header only, part of the stylewarden_reporting library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FINDING_H
#define FINDING_H

#include <memory>
#include <string>

#include "shownStretch.h"
#include "sourceText.h"
#include "tokenLocation.h"
#include "tokenizer.h"

enum class FindingState { reported, allowedOnLine, allowedInBlock, allowedInFile, baselined };

struct Finding {
  int rule = 0;
  std::string path;
  TokenLocation location = TokenLocation();
  std::string entry;
  ShownStretch shown = ShownStretch();
  std::shared_ptr<const SourceText> text;
  FindingState state = FindingState::reported;
  bool baselineRead = false;
  int occurrence = 0;
};

inline std::string entryOf(const Finding& finding) {
  if (!finding.shown.isStretch())
    return finding.entry;
  return Toker::showStretch(finding.text, finding.shown);
}

// The entry written into the finding's own text, the stretch let go.
inline void keepEntryAsText(Finding& finding) {
  if (!finding.shown.isStretch())
    return;
  finding.entry = entryOf(finding);
  finding.shown = ShownStretch();
  finding.text.reset();
}

inline bool isFileLevel(const Finding& finding) { return finding.entry.empty() && !finding.shown.isStretch(); }

inline const char* stateText(FindingState state) {
  if (state == FindingState::allowedOnLine)
    return "allowed on its line";
  if (state == FindingState::allowedInBlock)
    return "allowed in a block";
  if (state == FindingState::allowedInFile)
    return "allowed in the file";
  if (state == FindingState::baselined)
    return "in the baseline";
  return "reported";
}

inline TokenLocation fileStart() {
  TokenLocation start;
  start.line = 1;
  start.column = 1;
  start.utf16Column = 1;
  return start;
}

#endif
