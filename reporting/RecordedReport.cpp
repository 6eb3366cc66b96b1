// RecordedReport.cpp: keeping and replaying a file's rendering calls.
//
// Module Operations: each event costs its texts plus the event itself
//   against the limit; the first event past it empties the record and turns
//   keeping off, so memory stays bounded however many findings a file has.
//   Running out of memory while keeping an event does the same: either way
//   the run checks the file again in its turn, straight into the output.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RecordedReport.h"

#include <new>
#include <utility>

RecordedReport::RecordedReport(std::size_t byteLimit)
    : events(), bytesKept(0), limit(byteLimit), overflowed(false) {}

RecordedReport::~RecordedReport() {}

bool RecordedReport::keep(std::size_t bytes) {
  if (overflowed)
    return false;
  bytesKept += bytes + sizeof(Event);
  if (bytesKept <= limit)
    return true;
  stopKeeping();
  return false;
}

void RecordedReport::stopKeeping() {
  overflowed = true;
  std::vector<Event> none;
  events.swap(none);
}

void RecordedReport::keepEvent(EventKind kind, int rule, const std::string& text) {
  if (!keep(text.size()))
    return;
  try {
    Event event;
    event.kind = kind;
    event.rule = rule;
    event.text = text;
    events.push_back(std::move(event));
  } catch (const std::bad_alloc&) {
    stopKeeping();
  }
}

void RecordedReport::report(Finding&& finding) { keepFinding(EventKind::finding, std::move(finding)); }

void RecordedReport::reportSuppressed(Finding&& finding) { keepFinding(EventKind::suppressed, std::move(finding)); }

// The entry is kept as text: the record is replayed once the file's text
// is gone, and it holds few findings anyway (its limit).
void RecordedReport::keepFinding(EventKind kind, Finding&& finding) {
  if (overflowed)
    return;
  try {
    keepEntryAsText(finding);
  } catch (const std::bad_alloc&) {
    stopKeeping();
    return;
  }
  if (!keep(finding.path.size() + finding.entry.size()))
    return;
  try {
    Event event;
    event.kind = kind;
    event.rule = finding.rule;
    event.finding = std::move(finding);
    events.push_back(std::move(event));
  } catch (const std::bad_alloc&) {
    stopKeeping();
  }
}

void RecordedReport::endRule(int rule) { keepEvent(EventKind::ruleEnd, rule, std::string()); }

void RecordedReport::fileParsed(const std::string& bareName) { keepEvent(EventKind::parsed, 0, bareName); }

void RecordedReport::beginFolder(const std::string& fullFolder) { keepEvent(EventKind::folder, 0, fullFolder); }

void RecordedReport::endFile() { keepEvent(EventKind::fileEnd, 0, std::string()); }

void RecordedReport::endRun() { keepEvent(EventKind::runEnd, 0, std::string()); }

void RecordedReport::replayInto(IRunReport& rendering) {
  for (Event& event : events) {
    switch (event.kind) {
    case EventKind::finding:
      rendering.report(std::move(event.finding));
      break;
    case EventKind::suppressed:
      rendering.reportSuppressed(std::move(event.finding));
      break;
    case EventKind::ruleEnd:
      rendering.endRule(event.rule);
      break;
    case EventKind::folder:
      rendering.beginFolder(event.text);
      break;
    case EventKind::parsed:
      rendering.fileParsed(event.text);
      break;
    case EventKind::fileEnd:
      rendering.endFile();
      break;
    case EventKind::runEnd:
      rendering.endRun();
      break;
    }
  }
}

bool RecordedReport::isOverflowed() const { return overflowed; }

void RecordedReport::clear() {
  events.clear();
  bytesKept = 0;
  overflowed = false;
}

#ifdef TEST_RECORDEDREPORT
#include <iostream>

#include "PlainRunReport.h"

// A folder and a file kept, then replayed into the plain report; a record
// of 64 bytes overflows at its first event.
int main() {
  RecordedReport recorded(4096);
  recorded.beginFolder("/src");
  recorded.fileParsed("a.cpp");
  recorded.endFile();
  RuleDescriptions none;
  PlainRunReport plain(std::cout, none);
  recorded.replayInto(plain);
  RecordedReport small(64);
  small.beginFolder("/src");
  std::cout << "\n  4096 bytes overflowed: " << recorded.isOverflowed() << ", 64 bytes: " << small.isOverflowed()
            << "\n";
  return 0;
}
#endif
