// SarifRunReport.cpp: writing the SARIF log as the files are checked.
//
// Module Operations: the header (schema, version, tool and rules) goes out
//   before the first result, the results as each file ends, the closing
//   brackets at the end of the run; every text passes through jsonString.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "SarifRunReport.h"

#include <iostream>

#include "GccRunReport.h"
#include "outputText.h"
#include "ruleCatalog.h"

SarifRunReport::SarifRunReport(std::ostream& stream, const std::string& toolVersion)
    : out(stream), version(toolVersion), fileFindings(), headerWritten(false), resultWritten(false) {}

SarifRunReport::~SarifRunReport() {}

void SarifRunReport::report(const Finding& finding) { fileFindings.push_back(finding); }

void SarifRunReport::endRule(const std::string& ruleId) { (void)ruleId; }

void SarifRunReport::beginFolder(const std::string& fullFolder) { (void)fullFolder; }

void SarifRunReport::fileParsed(const std::string& bareName) { (void)bareName; }

void SarifRunReport::writeHeader() {
  if (headerWritten)
    return;
  headerWritten = true;
  out << "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n"
      << "  \"runs\": [\n    {\n      \"tool\": {\n        \"driver\": {\n"
      << "          \"name\": \"stylewarden\",\n          \"version\": " << jsonString(version) << ",\n"
      << "          \"rules\": [";
  for (int i = 0; i < ruleCount(); ++i) {
    const RuleInfo& info = ruleInfoAt(i);
    out << (i == 0 ? "\n" : ",\n") << "            {\n              \"id\": " << jsonString(info.id)
        << ",\n              \"name\": " << jsonString(info.className)
        << ",\n              \"shortDescription\": { \"text\": " << jsonString(info.summary) << " }"
        << ",\n              \"defaultConfiguration\": { \"level\": \"warning\" }\n            }";
  }
  out << "\n          ]\n        }\n      },\n      \"results\": [";
}

void SarifRunReport::writeResult(const Finding& finding) {
  const int index = ruleIndexOf(finding.ruleId);
  out << (resultWritten ? ",\n" : "\n") << "        {\n          \"ruleId\": " << jsonString(finding.ruleId)
      << ",\n          \"ruleIndex\": " << index << ",\n          \"level\": \"warning\""
      << ",\n          \"message\": { \"text\": " << jsonString(messageOf(ruleInfoAt(index), finding.entry)) << " }"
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
int main() {
  SarifRunReport report(std::cout, "0.1.0");
  Finding finding;
  finding.ruleId = "global-data";
  finding.path = "src/a.cpp";
  finding.location.line = 3;
  finding.location.column = 1;
  finding.entry = "  int count = 0 ;";
  report.report(finding);
  report.endFile();
  report.endRun();
  return 0;
}
#endif
