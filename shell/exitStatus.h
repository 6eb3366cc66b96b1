// exitStatus.h: the exit statuses of stylewarden, as grep and diff have them.
//
// Module Operations: completed, with or without findings (unless findings
//   are to fail the run); findings under --fail-on-findings; a usage error
//   (a bad option, format or rule id, a command line that starts no run, an
//   empty folder name) or a failure of the run, its report included.
// Build Process: header only, part of the stylewarden_shell library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef EXITSTATUS_H
#define EXITSTATUS_H

enum ExitStatus { exitCompleted = 0, exitFindings = 1, exitFailed = 2 };

#endif
