// RecordedReport.h: a rendering that keeps what it hears, to be replayed
//   into the real one later, in the same order.
//
// Module Operations: every call of the IRunReport and IFindingSink
//   operations is kept as an event; replayInto makes the same calls on
//   another rendering. Past a limit on the bytes kept, it keeps nothing more
//   and says so (isOverflowed): such a file is checked again in place.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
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
  void report(const Finding& finding) override;
  void endRule(const std::string& ruleId) override;
  void beginFolder(const std::string& fullFolder) override;
  void fileParsed(const std::string& bareName) override;
  void endFile() override;
  void endRun() override;
  void replayInto(IRunReport& rendering) const;
  bool isOverflowed() const;
  void clear();

private:
  enum class EventKind { finding, ruleEnd, folder, parsed, fileEnd, runEnd };
  struct Event {
    EventKind kind;
    std::string text;
    Finding finding;
  };
  bool keep(std::size_t bytes);
  void stopKeeping();
  void keepEvent(EventKind kind, const std::string& text);

  std::vector<Event> events;
  std::size_t bytesKept;
  std::size_t limit;
  bool overflowed;
};

#endif
