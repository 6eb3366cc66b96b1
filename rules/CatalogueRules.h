// CatalogueRules.h: the catalogue's rules made for one source.
//
// Module Operations: the constructor makes every rule of the catalogue, in
//   its making order, each with the file's bare name and kind, its own
//   RuleFindings on the sink and the setting's allowances; setUp (a parse
//   setup) adds them to the parser in their offering order, leaving out
//   (gated) the rules whose words the text never says, with the
//   setting's own setups before and after. The destructor ends the rules in
//   the reverse of their making: each hands its findings over as it ends.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CATALOGUERULES_H
#define CATALOGUERULES_H

#include <memory>
#include <string>
#include <vector>

#include "IFindingSink.h"
#include "IParseSetup.h"
#include "parser.h"
#include "sourceCheckSetting.h"

class CatalogueRules : public IParseSetup {
public:
  CatalogueRules(const std::string& bareName, IFindingSink& sink, const SourceCheckSetting& checkSetting);
  CatalogueRules(const CatalogueRules& other) = delete;
  CatalogueRules& operator=(const CatalogueRules& other) = delete;
  virtual ~CatalogueRules();
  void setUp(Parser& parser, Toker& toker) override;

private:
  void endInReverse();

  const SourceCheckSetting& setting;
  // By catalogue index.
  std::vector<std::unique_ptr<IRule>> rules;
};

#endif
