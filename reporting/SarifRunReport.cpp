// SarifRunReport.cpp: writing the SARIF log as the files are checked.
//
// Module Operations: the header (schema, version, tool and rules) goes out
//   before the first result, the results as each file ends, the closing
//   brackets at the end of the run; every text passes through jsonString.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "SarifRunReport.h"

#include <utility>

#include "GccRunReport.h"
#include "outputText.h"

SarifRunReport::SarifRunReport(std::ostream& stream, const std::string& toolVersion, const RuleDescriptions& ruleTexts)
    : out(stream), version(toolVersion), rules(ruleTexts), fileFindings(), headerWritten(false),
      resultWritten(false) {}

SarifRunReport::~SarifRunReport() {}

void SarifRunReport::report(Finding&& finding) { fileFindings.push_back(std::move(finding)); }

void SarifRunReport::writeHeader() {
  if (headerWritten)
    return;
  headerWritten = true;
  out << "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n"
      << "  \"runs\": [\n    {\n      \"tool\": {\n        \"driver\": {\n"
      << "          \"name\": \"stylewarden\",\n          \"version\": " << jsonString(version) << ",\n"
      << "          \"rules\": [";
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const RuleDescription& rule = rules[i];
    out << (i == 0 ? "\n" : ",\n") << "            {\n              \"id\": " << jsonString(rule.id)
        << ",\n              \"name\": " << jsonString(rule.className)
        << ",\n              \"shortDescription\": { \"text\": " << jsonString(rule.summary) << " }"
        << ",\n              \"defaultConfiguration\": { \"level\": \"warning\" }\n            }";
  }
  out << "\n          ]\n        }\n      },\n      \"results\": [";
}

void SarifRunReport::writeResult(const Finding& finding) {
  const RuleDescription& rule = rules[static_cast<std::size_t>(finding.rule)];
  out << (resultWritten ? ",\n" : "\n") << "        {\n          \"ruleId\": " << jsonString(rule.id)
      << ",\n          \"ruleIndex\": " << finding.rule << ",\n          \"level\": \"warning\""
      << ",\n          \"message\": { \"text\": " << jsonString(messageOf(rule, finding.entry)) << " }"
      << ",\n          \"locations\": [\n            {\n              \"physicalLocation\": {\n"
      << "                \"artifactLocation\": { \"uri\": " << jsonString(uriOfPath(finding.path)) << " },\n"
      << "                \"region\": { \"startLine\": " << finding.location.line
      << ", \"startColumn\": " << finding.location.column << " }\n              }\n            }\n          ]\n        }";
  resultWritten = true;
}

void SarifRunReport::endFile() {
  writeHeader();
  sortByLocation(fileFindings);
  for (const Finding& finding : fileFindings)
    writeResult(finding);
  fileFindings.clear();
}

void SarifRunReport::endRun() {
  writeHeader();
  out << (resultWritten ? "\n      ]\n    }\n  ]\n}\n" : "]\n    }\n  ]\n}\n");
  out.flush();
}

#ifdef TEST_SARIFRUNREPORT
#include <iostream>

// The log of one rule and one finding of it.
int main() {
  RuleDescriptions rules;
  RuleDescription globals = RuleDescription();
  globals.id = "an-id";
  globals.className = "aRule";
  globals.title = "A title";
  globals.summary = "What the rule asks for.";
  rules.push_back(globals);
  SarifRunReport report(std::cout, "0.1.0", rules);
  Finding finding;
  finding.path = "src/a.cpp";
  finding.location.line = 3;
  finding.location.column = 1;
  finding.entry = "  int count = 0 ;";
  report.report(std::move(finding));
  report.endFile();
  report.endRun();
  return 0;
}
#endif
