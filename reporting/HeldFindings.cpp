// HeldFindings.cpp: compact records of one file's findings, sorted in place.
//
// Module Operations: a deque grows without moving its records; the sort
//   works in place, ties broken by the place of arrival, so it needs no
//   buffer of its own (a stable sort would take up to one record per
//   finding more).
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "HeldFindings.h"

#include <algorithm>
#include <utility>

HeldFindings::HeldFindings() : held(), texts(), path(), baselineRead(false), source() {}

void HeldFindings::keep(Finding&& finding) {
  if (held.empty()) {
    path = finding.path;
    baselineRead = finding.baselineRead;
  }
  // 2^25 arrivals would hold 1 GB; past them ties are ordered as they fall.
  const std::size_t most = (std::size_t(1) << stateShift) - 1;
  const std::size_t arrival = held.size() < most ? held.size() : most;
  Held record;
  record.location = finding.location;
  record.ruleStateArrival = static_cast<std::uint32_t>(finding.rule) << ruleShift |
                            static_cast<std::uint32_t>(finding.state) << stateShift |
                            static_cast<std::uint32_t>(arrival);
  record.occurrence = static_cast<std::uint32_t>(finding.occurrence);
  record.shown = finding.shown;
  const bool sameText = !source || finding.text == source;
  if (record.shown.isStretch() && sameText) {
    if (!source)
      source = finding.text;
  } else {
    std::string entry = entryOf(finding);
    if (texts.empty() || texts.back() != entry)
      texts.push_back(std::move(entry));
    record.shown = ShownStretch();
    record.shown.begin = static_cast<std::uint32_t>(texts.size() - 1);
  }
  held.push_back(record);
}

bool HeldFindings::isBefore(const Held& left, const Held& right) {
  if (left.location.line != right.location.line)
    return left.location.line < right.location.line;
  if (left.location.column != right.location.column)
    return left.location.column < right.location.column;
  const std::uint32_t arrivals = (std::uint32_t(1) << stateShift) - 1;
  return (left.ruleStateArrival & arrivals) < (right.ruleStateArrival & arrivals);
}

void HeldFindings::sortByLocation() { std::sort(held.begin(), held.end(), &HeldFindings::isBefore); }

std::size_t HeldFindings::size() const { return held.size(); }

Finding HeldFindings::at(std::size_t index) const {
  const Held& record = held[index];
  Finding finding;
  finding.rule = static_cast<int>(record.ruleStateArrival >> ruleShift);
  finding.state = static_cast<FindingState>(record.ruleStateArrival >> stateShift & 7);
  finding.baselineRead = baselineRead;
  finding.path = path;
  finding.location = record.location;
  finding.occurrence = static_cast<int>(record.occurrence);
  if (record.shown.isStretch())
    finding.entry = Toker::showStretch(source, record.shown);
  else
    finding.entry = texts[record.shown.begin];
  return finding;
}

void HeldFindings::clear() {
  std::deque<Held>().swap(held);
  std::deque<std::string>().swap(texts);
  path.clear();
  baselineRead = false;
  source.reset();
}

#ifdef TEST_HELDFINDINGS
#include <iostream>

// A finding kept, then given back whole.
int main() {
  HeldFindings findings;
  Finding finding;
  finding.path = "src/a.cpp";
  finding.location = fileStart();
  finding.entry = "  int count = 0 ;";
  findings.keep(std::move(finding));
  findings.sortByLocation();
  const Finding back = findings.at(0);
  std::cout << "\n  " << back.path << ":" << back.location.line << back.entry << "\n";
  return 0;
}
#endif
