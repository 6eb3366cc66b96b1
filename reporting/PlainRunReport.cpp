// PlainRunReport.cpp: banner, headings and rule reports on one stream.
//
// Module Operations: nothing is held but the count of the current rule's
//   entries (and, when they are shown, the suppressed findings of a file),
//   so the report needs no memory for the findings it prints. The
//   heading's line end flushes the stream, so a file's heading is out before
//   its rules report.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "PlainRunReport.h"

#include <utility>

PlainRunReport::PlainRunReport(std::ostream& stream, const RuleDescriptions& ruleTexts)
    : out(stream), rules(ruleTexts), entriesOfRule(0), showsSuppressed(false), suppressed() {}

void PlainRunReport::showSuppressed() { showsSuppressed = true; }

void PlainRunReport::reportSuppressed(Finding&& finding) {
  if (showsSuppressed)
    suppressed.keep(std::move(finding));
}

void PlainRunReport::endFile() {
  if (suppressed.size() == 0)
    return;
  suppressed.sortByLocation();
  out << "\n---->Suppressed findings:";
  for (std::size_t i = 0; i < suppressed.size(); ++i) {
    const Finding finding = suppressed.at(i);
    const RuleDescription& rule = rules[static_cast<std::size_t>(finding.rule)];
    out << "\n\t" << finding.location.line << ":" << finding.location.column << ": "
        << messageOf(rule, finding.entry) << " [" << rule.id << "] (" << stateText(finding.state) << ")";
  }
  out << "\n";
  suppressed.clear();
}

PlainRunReport::~PlainRunReport() {}

void PlainRunReport::report(Finding&& finding) {
  const RuleDescription& rule = rules[static_cast<std::size_t>(finding.rule)];
  out << (entriesOfRule == 0 ? rule.opening : rule.between) << entryOf(finding) << rule.afterEach;
  ++entriesOfRule;
}

void PlainRunReport::endRule(int rule) {
  if (entriesOfRule > 0)
    out << rules[static_cast<std::size_t>(rule)].closing;
  entriesOfRule = 0;
}

// Written without building a string: a banner is printed between files,
// where running out of memory names no file.
static const char* const folderRule =
    "=================================================="
    "==================================================";

void PlainRunReport::beginFolder(const std::string& fullFolder) {
  out << "\n\n\n\n\n\n\n\n\n\n\n\nPROCESSING FILES IN FOLDER:\n"
      << "============================\n\t\t" << fullFolder << "\n\n"
      << "\n\n\nWHILE PROCESSING FILE, IF NO OUTPUT COMES THAT MEANS THAT PARTICULAR FILE IS NOT VOILATING ANY RULE.\n"
      << folderRule << "\n\n";
}

void PlainRunReport::fileParsed(const std::string& bareName) {
  out << "\n\n\nPROCESSING FILE: " << bareName << "\n" << std::string(bareName.size() + 17, '=') << std::endl;
}

#ifdef TEST_PLAINRUNREPORT
#include <iostream>
#include <utility>

// A folder, a file, and two findings of a rule laid out as a list.
int main() {
  RuleDescriptions rules;
  RuleDescription listed = RuleDescription();
  listed.opening = "\n---->A listing rule:\n\t";
  listed.between = "\n\t";
  listed.afterEach = "";
  listed.closing = "\n";
  rules.push_back(listed);
  PlainRunReport report(std::cout, rules);
  report.beginFolder("/src");
  report.fileParsed("a.cpp");
  Finding first;
  first.entry = "  int count = 0 ;";
  report.report(std::move(first));
  Finding second;
  second.entry = "  static int total ;";
  report.report(std::move(second));
  report.endRule(0);
  return 0;
}
#endif
