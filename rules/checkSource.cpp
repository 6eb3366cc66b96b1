// checkSource.cpp: the rule check of one source.
//
// Module Operations: the rules outlive the parse, so a file that can't be
//   opened or fails midway still ends them; the heading's signal comes
//   between the parse and their reports.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "checkSource.h"

#include <new>

#include "CatalogueRules.h"
#include "parseSource.h"

void checkSource(const std::string& source, bool sourceIsFile, const std::string& bareName, IFindingSink& sink,
                 const SourceCheckSetting& setting) {
  CatalogueRules rules(bareName, sink, setting);
  try {
    parseSource(source, sourceIsFile, rules);
  } catch (const std::bad_alloc&) {
    sink.findingsLost();
    throw;
  }
  sink.fileParsed(bareName);
}

#ifdef TEST_CHECKSOURCE
#include <iostream>

#include "PlainRunReport.h"
#include "ruleCatalog.h"

// The plain report of a small implementation file.
int main() {
  PlainRunReport report(std::cout, ruleDescriptions());
  checkSource("// Module Operations: counts.\nint count = 0;\nclass A {\n  virtual void f();\n};\n", false, "a.cpp",
              report, SourceCheckSetting());
  std::cout << "\n";
  return 0;
}
#endif
