// layoutAnnotator.h: the annotated copy of a source that keeps every byte.
//
// Module Operations: layoutAnnotator(sourcePath, macros).annotate(text)
//   returns the source text with two kinds of additions only: in front, the
//   include lines of the runtime (<stylewarden/tracer.h>,
//   <stylewarden/OverloadNewAndDelete.h>; after a line defining
//   STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS when the source defines global
//   allocation functions of its own) and a #line line naming sourcePath, so
//   that compiler messages and __LINE__ point at the original; and a tracing
//   statement right after the "{" of every function body that
//   traceInsertionPoints accepts, on the same line, declaring
//   stylewarden__tracer, or stylewarden__tracer<n> in a body that n - 1
//   traced bodies hold. macros are the run's (layoutMacros); without them
//   the text's own #define lines are read. A byte-order mark stays the
//   first thing of the file. escapeCString writes any bytes as the inside of
//   a C string literal. annotatedCopyOf reads a regular source file and
//   returns its annotated copy, telling whether the file came from the
//   disk, or raises "can't open <path>".
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef LAYOUTANNOTATOR_H
#define LAYOUTANNOTATOR_H

#include <string>

#include "layoutMacros.h"

class layoutAnnotator {
public:
  explicit layoutAnnotator(const std::string& sourcePath);
  layoutAnnotator(const std::string& sourcePath, const layoutMacros& runMacros);
  std::string annotate(const std::string& text) const;
  std::string prefix(bool ownAllocationFunctions) const;
  static std::string tracingStatement(const std::string& functionName, unsigned nesting);
  static std::string escapeCString(const std::string& bytes);
  static std::string annotatedCopyOf(const std::string& sourcePath, const layoutMacros& runMacros, bool& fromDisk);

private:
  std::string sourcePath;
  const layoutMacros* runMacros;
};

#endif
