// runStep.h: one step of a planned rule-check run.
//
// Module Operations: the walk over the paths becomes a list of steps, in
//   the order of the report: a folder's banner, a file to check (the path
//   shown, the full path, the bare name, the kind the rules see, and what
//   its findings are measured against: the rules dropped, the file's
//   entries in its baseline, its lines changed by the diff, its path in the
//   baseline to write), or the failure that ended the walk there. The steps
//   are then carried out, files side by side.
// Build Process: header only, part of the stylewarden_shell library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RUNSTEP_H
#define RUNSTEP_H

#include <exception>
#include <string>

#include "FileFindingFilter.h"
#include "SourceKinds.h"

enum class RunStepKind { banner, file, failure };

struct RunStep {
  RunStepKind kind = RunStepKind::file;
  // The banner's folder, or the file's path as shown.
  std::string shown;
  std::string fullPath;
  std::string bareName;
  SourceKind sourceKind = SourceKind::neither;
  // Read without the lock by the workers: written by the walk before any
  // of them starts, and pointing into the run's settings, baselines and
  // diff, which outlive the workers.
  FindingFilterSetting filter;
  std::exception_ptr failure;
};

#endif
