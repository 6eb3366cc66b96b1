// checkSource.h: one source checked against every rule of the catalogue.
//
// Module Operations: checkSource makes the catalogue's rules for the source
//   (CatalogueRules), parses it (parseSource), tells the sink that the
//   source is parsed, and ends the rules, which hand their findings to the
//   sink in the reverse of their making. The setting says whether the
//   caller reads only the report; whether the rules that need a word are
//   offered only texts that hold it (the suppression rule too, its marker);
//   where suppression comments are kept (none: they are not read); and what
//   is set up before and after the catalogue's rules (the read-ahead note of
//   a run, the checks of a fuzzer). A failure leaves with the rules' reports
//   handed over as far as they got and no fileParsed; memory that runs out
//   tells the sink its findings are lost first.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CHECKSOURCE_H
#define CHECKSOURCE_H

#include <string>

#include "FindingAllowances.h"
#include "IFindingSink.h"
#include "IParseSetup.h"

struct SourceCheckSetting {
  bool readsOnlyReport = false;
  bool gateOnWords = true;
  FindingAllowances* allowances = nullptr;
  IParseSetup* before = nullptr;
  IParseSetup* after = nullptr;
};

void checkSource(const std::string& source, bool sourceIsFile, const std::string& bareName, IFindingSink& sink,
                 const SourceCheckSetting& setting);

#endif
