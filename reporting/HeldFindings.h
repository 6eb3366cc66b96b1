// HeldFindings.h: one file's findings held for an output that prints them
//   sorted by location (the gcc lines, the SARIF log).
//
// Module Operations: keep takes each finding as it arrives; sortByLocation
//   orders them by line and column, the order of arrival among equals;
//   at(i) gives the i-th back whole (rule, path, location, entry); clear
//   lets them all go. A finding is held in 36 bytes: its location, its
//   rule, state and place of arrival, its occurrence (which the SARIF
//   fingerprint numbers) and its entry as a stretch of the file's text
//   (the text, the path and whether a baseline was read are held once per
//   file). An entry of its own is kept as text, once for a run of equal
//   ones (the pairs of one overload report one entry each). So three
//   million findings of one file hold 108 MB beside its text, where whole
//   findings held 446 MB.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef HELDFINDINGS_H
#define HELDFINDINGS_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "finding.h"

class HeldFindings {
public:
  HeldFindings();
  void keep(Finding&& finding);
  void sortByLocation();
  std::size_t size() const;
  Finding at(std::size_t index) const;
  void clear();

private:
  // The entry is shown, or (an empty stretch) texts[shown.begin]. The rule
  // (of the few in the catalogue), the state and the place of arrival
  // share a word: 4, 3 and 25 bits.
  struct Held {
    TokenLocation location;
    std::uint32_t ruleStateArrival;
    std::uint32_t occurrence;
    ShownStretch shown;
  };
  static const unsigned ruleShift = 28;
  static const unsigned stateShift = 25;
  static bool isBefore(const Held& left, const Held& right);

  std::deque<Held> held;
  std::deque<std::string> texts;
  std::string path;
  bool baselineRead;
  std::shared_ptr<const SourceText> source;
};

#endif
