// PlainRunReport.cpp: banner, headings and rule reports on one stream.
//
// Module Operations: the heading's line end flushes the stream, so a file's
//   heading is out before its rules report.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "PlainRunReport.h"

#include <iostream>

PlainRunReport::PlainRunReport(std::ostream& stream) : out(stream), findings(stream) {}

PlainRunReport::~PlainRunReport() {}

void PlainRunReport::report(const Finding& finding) { findings.report(finding); }

void PlainRunReport::endRule(const std::string& ruleId) { findings.endRule(ruleId); }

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

void PlainRunReport::endFile() {}

void PlainRunReport::endRun() {}

#ifdef TEST_PLAINRUNREPORT
int main() {
  PlainRunReport report(std::cout);
  report.beginFolder("/src");
  report.fileParsed("a.cpp");
  Finding finding;
  finding.ruleId = "test-stub";
  finding.location.line = 1;
  finding.location.column = 1;
  report.report(finding);
  report.endRule("test-stub");
  report.endFile();
  report.endRun();
  return 0;
}
#endif
