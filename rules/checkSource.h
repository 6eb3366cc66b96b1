// checkSource.h: one source checked against every rule of the catalogue.
//
// Module Operations: checkSource makes the catalogue's rules for the source
//   (CatalogueRules), parses it (parseSource), tells the sink that the
//   source is parsed, and ends the rules, which hand their findings to the
//   sink in the reverse of their making, as the setting asks
//   (SourceCheckSetting). A failure leaves with the rules' reports
//   handed over as far as they got and no fileParsed; memory that runs out
//   tells the sink its findings are lost first.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CHECKSOURCE_H
#define CHECKSOURCE_H

#include <string>

#include "IFindingSink.h"
#include "sourceCheckSetting.h"

void checkSource(const std::string& source, bool sourceIsFile, const std::string& bareName, IFindingSink& sink,
                 const SourceCheckSetting& setting);

#endif
