// RuleFindings.h: where one rule hands its findings: a sink, and the rule's
//   index in the rule catalogue, which every finding carries.
//
// Module Operations: report builds a finding at a location with its entry
//   (its text, or a stretch of the file's text) and hands it over; end closes the rule's report; lost says that the
//   rule ran out of memory while it reported. The rule catalogue gives each
//   rule it makes its own; a rule knows neither its id nor its index.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULEFINDINGS_H
#define RULEFINDINGS_H

#include <memory>
#include <string>

#include "IFindingSink.h"

class RuleFindings {
public:
  RuleFindings();
  RuleFindings(IFindingSink* findingSink, int ruleIndex);
  void report(TokenLocation at, std::string entry) const;
  void report(TokenLocation at, const ShownStretch& shown, const std::shared_ptr<const SourceText>& text) const;
  void end() const;
  void lost() const;

private:
  IFindingSink* sink;
  int rule;
};

#endif
