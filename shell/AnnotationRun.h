// AnnotationRun.h: the annotated copies of a list of sources, made on
//   several workers and written one after the other, in the list's order.
//
// Module Operations: AnnotationRun(outputFolder, keepLayout) then
//   annotate(sourcePaths, copyNames, jobs) writes outputFolder/<copy name>
//   for each source (a bare name, or a path whose folders are made as
//   needed), as writeintoFile renders it or, with keepLayout, as
//   layoutAnnotator does (with the macros of all the sources and the
//   project headers they include, read before the first copy). With jobs 0
//   there is one worker per processor.
//   The copies and the failures are those of one file after the other: the
//   first source that fails raises its error once every copy before it is
//   written, and no copy after it is.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ANNOTATIONRUN_H
#define ANNOTATIONRUN_H

#include <cstddef>
#include <string>
#include <vector>

#include "IOrderedWork.h"
#include "MemoryReserve.h"
#include "layoutMacros.h"
#include "ReadAhead.h"

class AnnotationRun : public IOrderedWork {
public:
  AnnotationRun(const std::string& outputFolder, bool keepLayout);
  virtual ~AnnotationRun();
  void annotate(const std::vector<std::string>& sourcePaths, const std::vector<std::string>& names, unsigned jobs);
  void doItem(std::size_t index, std::size_t slot) override;
  void deliverItem(std::size_t index, std::size_t slot) override;
  std::size_t itemWeight(std::size_t index) override;

private:
  // What a slot holds for its source: nothing (the source failed), the
  // finished copy, or the word that the copy is made in the source's turn.
  enum class CopyState { none, made, inTurn };

  void adviseReadAhead(std::size_t taken);
  void writeInTurn(std::size_t index, CopyState state, std::string& copy);
  std::string annotatedCopy(std::size_t index);
  std::string copyPath(std::size_t index);

  std::string outputFolder;
  bool keepLayout;
  std::vector<std::string> sources;
  std::vector<std::string> copyNames;
  // The folder of the copy written last, made already.
  std::string madeFolder;
  std::vector<std::string> slotCopies;
  std::vector<CopyState> slotStates;
  // Read without the lock by the workers: written before any starts.
  layoutMacros macros;
  ReadAhead readAhead;
  MemoryReserve reserve;
};

#endif
