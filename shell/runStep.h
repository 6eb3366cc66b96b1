// runStep.h: one step of a planned rule-check run.
//
// Module Operations: the walk over the paths becomes a list of steps, in
//   the order of the report: a folder's banner, a file to check (the path
//   shown, the full path and the bare name), or the failure that ended the
//   walk there. The steps are then carried out, files side by side.
// Build Process: header only, part of the stylewarden_shell library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RUNSTEP_H
#define RUNSTEP_H

#include <exception>
#include <string>

enum class RunStepKind { banner, file, failure };

struct RunStep {
  RunStepKind kind = RunStepKind::file;
  // The banner's folder, or the file's path as shown.
  std::string shown;
  std::string fullPath;
  std::string bareName;
  std::exception_ptr failure;
};

#endif
