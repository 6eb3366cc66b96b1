// FileFindingFilter.cpp: filtering and stamping one file's findings.
//
// Module Operations: a disabled rule still runs (the rules after it see the
//   semi-expressions as it leaves them); only its findings are dropped here.
//   Occurrences are counted only where an identity is needed, so a file of
//   millions of findings holds nothing per finding otherwise. A baseline
//   entry is a key of the file's entries; as a finding's occurrence makes
//   its key unique, the entries met are counted, not kept.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "FileFindingFilter.h"

#include <new>

#include "findingIdentity.h"

void FindingTally::add(const FindingTally& other) {
  reported += other.reported;
  suppressed += other.suppressed;
  baselined += other.baselined;
  fixed += other.fixed;
}

FileFindingFilter::FileFindingFilter(const std::string& displayPath, const FindingAllowances& allowed,
                                     const FindingFilterSetting& filterSetting, IRunReport& runReport,
                                     FindingTally& fileTally)
    : path(displayPath), allowances(allowed), setting(filterSetting), rendering(runReport), tally(fileTally),
      occurrences(), baselineMet(0), lost(false), finished(false) {}

// Left by a failed check, the file ends all the same; nothing may leave a
// destructor, so a rendering that runs out of memory here is let be.
FileFindingFilter::~FileFindingFilter() {
  try {
    finish();
  } catch (const std::bad_alloc&) {
  }
}

// Once, after the rules' reports: the rendering closes the file.
void FileFindingFilter::finish() {
  if (finished)
    return;
  finished = true;
  if (!lost)
    countFixed();
  rendering.endFile();
}

// The entries of enabled rules that no finding of the file met.
void FileFindingFilter::countFixed() {
  if (setting.baselined == nullptr)
    return;
  std::size_t eligible = 0;
  for (const auto& entry : setting.baselined->ruleOfKey)
    if (setting.disabled == nullptr || setting.disabled->count(entry.second) == 0)
      ++eligible;
  tally.fixed += eligible > baselineMet ? eligible - baselineMet : 0;
}

bool FileFindingFilter::needsIdentity() const {
  return setting.baselineRead || setting.writtenLines != nullptr || setting.numbersOccurrences;
}

bool FileFindingFilter::isBaselined(const std::string& key) {
  if (setting.baselined == nullptr || setting.baselined->ruleOfKey.count(key) == 0)
    return false;
  ++baselineMet;
  return true;
}

bool FileFindingFilter::liesOnChangedLine(const Finding& finding) const {
  if (!setting.diffRead)
    return true;
  if (setting.changes == nullptr)
    return false;
  if (isFileLevel(finding))
    return setting.changes->added;
  return setting.changes->holds(finding.location.line);
}

void FileFindingFilter::report(Finding&& finding) {
  if (lost)
    return;
  if (setting.disabled != nullptr && setting.disabled->count(finding.rule) > 0)
    return;
  finding.path = path;
  finding.baselineRead = setting.baselineRead;
  std::string key;
  if (needsIdentity()) {
    const std::string normalized = normalizedEntry(entryOf(finding));
    const std::string ruleId = (*setting.rules)[static_cast<std::size_t>(finding.rule)].id;
    // The key is the rule id and the entry, then the occurrence (identityKey).
    key.reserve(ruleId.size() + normalized.size() + 12);
    key.append(ruleId).append(1, '\t').append(normalized);
    finding.occurrence = ++occurrences[identityHash(key)];
    key.append(1, '\t').append(std::to_string(finding.occurrence));
    if (setting.writtenLines != nullptr && !allowances.isAllowed(finding.rule, finding.location.line))
      setting.writtenLines->push_back(identityLine(setting.writtenPath, ruleId, normalized, finding.occurrence));
  }
  finding.state = allowances.allowanceOf(finding.rule, finding.location.line);
  if (finding.state == FindingState::reported && setting.baselineRead && isBaselined(key))
    finding.state = FindingState::baselined;
  if (finding.state != FindingState::reported) {
    if (finding.state == FindingState::baselined)
      ++tally.baselined;
    else
      ++tally.suppressed;
    rendering.reportSuppressed(std::move(finding));
    return;
  }
  if (!liesOnChangedLine(finding))
    return;
  ++tally.reported;
  rendering.report(std::move(finding));
}

void FileFindingFilter::endRule(int rule) {
  if (!lost)
    rendering.endRule(rule);
}

void FileFindingFilter::fileParsed(const std::string& bareName) { rendering.fileParsed(bareName); }

// The file's report is incomplete: nothing more of it is passed on, and the
// run checks the file again or fails it.
void FileFindingFilter::findingsLost() { lost = true; }

bool FileFindingFilter::lostFindings() const { return lost; }

#ifdef TEST_FILEFINDINGFILTER
#include <iostream>

#include "RecordedReport.h"

// Three findings of one file: one of a disabled rule, one allowed on its
// line, one passed on to the rendering with the file's path.
int main() {
  RecordedReport rendering(4096);
  FindingAllowances allowed;
  allowed.allowOnLine(3, 5);
  std::set<int> disabled;
  disabled.insert(4);
  FindingFilterSetting setting;
  setting.disabled = &disabled;
  FindingTally tally;
  {
    FileFindingFilter filter("src/a.cpp", allowed, setting, rendering, tally);
    Finding finding;
    finding.rule = 3;
    finding.location.line = 2;
    filter.report(std::move(finding));
    Finding allowedOne;
    allowedOne.rule = 3;
    allowedOne.location.line = 5;
    filter.report(std::move(allowedOne));
    Finding disabledOne;
    disabledOne.rule = 4;
    filter.report(std::move(disabledOne));
  }
  std::cout << "\n  passed on: " << tally.reported << " of 3, suppressed: " << tally.suppressed << "\n";
  return 0;
}
#endif
