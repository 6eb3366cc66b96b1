// RecordedReport.h: a rendering that keeps what it hears, to be replayed
//   into the real one later, in the same order.
//
// Module Operations: every call of the IRunReport and IFindingSink
//   operations is kept as an event; replayInto makes the same calls on
//   another rendering, handing the kept findings over (the record is spent
//   then). Past a limit on the bytes kept, it keeps nothing more and says so
//   (isOverflowed): such a file is checked again in place.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RECORDEDREPORT_H
#define RECORDEDREPORT_H

#include <cstddef>
#include <string>
#include <vector>

#include "IRunReport.h"
#include "finding.h"

class RecordedReport : public IRunReport {
public:
  RecordedReport(std::size_t byteLimit);
  virtual ~RecordedReport();
  void report(Finding&& finding) override;
  void reportSuppressed(Finding&& finding) override;
  void endRule(int rule) override;
  void fileParsed(const std::string& bareName) override;
  void beginFolder(const std::string& fullFolder) override;
  void endFile() override;
  void endRun() override;
  void replayInto(IRunReport& rendering);
  bool isOverflowed() const;
  void clear();

private:
  enum class EventKind { finding, suppressed, ruleEnd, folder, parsed, fileEnd, runEnd };
  // A finding's event holds the finding; a rule's end its index; a folder
  // or a parsed file its text.
  struct Event {
    EventKind kind;
    int rule;
    std::string text;
    Finding finding;
  };
  bool keep(std::size_t bytes);
  void stopKeeping();
  void keepEvent(EventKind kind, int rule, const std::string& text);
  void keepFinding(EventKind kind, Finding&& finding);

  std::vector<Event> events;
  std::size_t bytesKept;
  std::size_t limit;
  bool overflowed;
};

#endif
