// SarifRunReport.cpp: writing the SARIF log as the files are checked.
//
// Module Operations: the header (schema, version, tool, rules and the run's
//   properties) goes out before the first result, the results as each file
//   ends, the closing brackets at the end of the run, after the invocation
//   of a failed run; every text passes through jsonString. A category that
//   already ends in "/" is the id as it is; another gets the "/", so code
//   scanning reads it as the category of the run and not as a run id.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "SarifRunReport.h"

#include <utility>

#include "findingIdentity.h"
#include "outputText.h"

SarifRunReport::SarifRunReport(std::ostream& stream, const SarifLogSetting& logSetting,
                               const RuleDescriptions& ruleTexts)
    : out(stream), setting(logSetting), rules(ruleTexts), uris(logSetting.sourceRoot, logSetting.currentFolder),
      fileFindings(), locatedPath(), location(), identityPath(), showsSuppressed(false), headerWritten(false),
      resultWritten(false) {}

SarifRunReport::~SarifRunReport() {}

void SarifRunReport::showSuppressed() { showsSuppressed = true; }

void SarifRunReport::report(Finding&& finding) { fileFindings.keep(std::move(finding)); }

void SarifRunReport::reportSuppressed(Finding&& finding) {
  if (showsSuppressed)
    fileFindings.keep(std::move(finding));
}

static std::string jsonArray(const std::vector<std::string>& texts) {
  std::string array = "[";
  for (std::size_t i = 0; i < texts.size(); ++i)
    array += (i == 0 ? "" : ", ") + jsonString(texts[i]);
  return array + "]";
}

void SarifRunReport::writeRule(const RuleDescription& rule) {
  out << "            {\n              \"id\": " << jsonString(rule.id)
      << ",\n              \"name\": " << jsonString(rule.name)
      << ",\n              \"shortDescription\": { \"text\": " << jsonString(rule.summary) << " }"
      << ",\n              \"fullDescription\": { \"text\": " << jsonString(rule.checks) << " }"
      << ",\n              \"help\": {\n                \"text\": " << jsonString(ruleHelpText(rule))
      << ",\n                \"markdown\": " << jsonString(ruleHelpMarkdown(rule)) << "\n              }"
      << ",\n              \"defaultConfiguration\": { \"level\": \"warning\" }"
      << ",\n              \"properties\": { \"tags\": " << jsonArray(ruleTags(rule)) << " }\n            }";
}

void SarifRunReport::writeRunProperties() {
  if (!setting.category.empty()) {
    const bool endsInSlash = setting.category.back() == '/';
    out << "      \"automationDetails\": { \"id\": " << jsonString(setting.category + (endsInSlash ? "" : "/"))
        << " },\n";
  }
  if (uris.hasRoot())
    out << "      \"originalUriBaseIds\": {\n        \"%SRCROOT%\": { \"uri\": " << jsonString(uris.rootUri())
        << " }\n      },\n";
  out << "      \"columnKind\": \"utf16CodeUnits\",\n";
}

void SarifRunReport::writeHeader() {
  if (headerWritten)
    return;
  headerWritten = true;
  out << "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n"
      << "  \"runs\": [\n    {\n      \"tool\": {\n        \"driver\": {\n"
      << "          \"name\": \"stylewarden\",\n          \"fullName\": " << jsonString(setting.toolFullName)
      << ",\n          \"version\": " << jsonString(setting.toolVersion)
      << ",\n          \"semanticVersion\": " << jsonString(setting.toolVersion)
      << ",\n          \"informationUri\": " << jsonString(setting.informationUri) << ",\n          \"rules\": [";
  for (std::size_t i = 0; i < rules.size(); ++i) {
    out << (i == 0 ? "\n" : ",\n");
    writeRule(rules[i]);
  }
  out << "\n          ]\n        }\n      },\n";
  writeRunProperties();
  out << "      \"results\": [";
}

void SarifRunReport::locate(const std::string& path) {
  if (path == locatedPath && !location.empty())
    return;
  bool underRoot = false;
  const std::string uri = uris.uriOf(path, underRoot);
  location = "{ \"uri\": " + jsonString(uri) + (underRoot ? ", \"uriBaseId\": \"%SRCROOT%\" }" : " }");
  identityPath = uris.identityPathOf(path);
  locatedPath = path;
}

void SarifRunReport::writeResult(const Finding& finding) {
  const RuleDescription& rule = rules[static_cast<std::size_t>(finding.rule)];
  locate(finding.path);
  out << (resultWritten ? ",\n" : "\n") << "        {\n          \"ruleId\": " << jsonString(rule.id)
      << ",\n          \"ruleIndex\": " << finding.rule << ",\n          \"level\": \"warning\""
      << ",\n          \"message\": { \"text\": " << jsonString(messageOf(rule, finding.entry)) << " }"
      << ",\n          \"locations\": [\n            {\n              \"physicalLocation\": {\n"
      << "                \"artifactLocation\": " << location << ",\n"
      << "                \"region\": { \"startLine\": " << finding.location.line
      << ", \"startColumn\": " << finding.location.utf16Column
      << " }\n              }\n            }\n          ]";
  writeResultState(finding, rule);
  out << "\n        }";
  resultWritten = true;
}

// The fingerprint, and how the baseline and the comments saw the finding.
void SarifRunReport::writeResultState(const Finding& finding, const RuleDescription& rule) {
  const std::string identity =
      identityLine(identityPath, rule.id, normalizedEntry(finding.entry), finding.occurrence);
  out << ",\n          \"partialFingerprints\": { \"stylewardenIdentity/v1\": \"" << identityDigest(identity)
      << "\" }";
  const bool baselined = finding.state == FindingState::baselined;
  if (finding.baselineRead)
    out << ",\n          \"baselineState\": " << (baselined ? "\"unchanged\"" : "\"new\"");
  if (finding.state != FindingState::reported)
    out << ",\n          \"suppressions\": [ { \"kind\": " << (baselined ? "\"external\"" : "\"inSource\"")
        << ", \"status\": \"accepted\" } ]";
}

void SarifRunReport::endFile() {
  writeHeader();
  fileFindings.sortByLocation();
  for (std::size_t i = 0; i < fileFindings.size(); ++i)
    writeResult(fileFindings.at(i));
  fileFindings.clear();
}

void SarifRunReport::closeResults() {
  writeHeader();
  out << (resultWritten ? "\n      ]" : "]");
}

void SarifRunReport::endRun() {
  closeResults();
  out << "\n    }\n  ]\n}\n";
  out.flush();
}

// A completed run names no invocation: its log keeps the bytes it had.
void SarifRunReport::endFailedRun(const std::string& failure) {
  closeResults();
  out << ",\n      \"invocations\": [\n        {\n          \"executionSuccessful\": false,\n"
      << "          \"toolExecutionNotifications\": [\n            {\n              \"level\": \"error\",\n"
      << "              \"message\": { \"text\": " << jsonString(failure) << " }\n            }\n          ]\n"
      << "        }\n      ]\n    }\n  ]\n}\n";
  out.flush();
}

#ifdef TEST_SARIFRUNREPORT
#include <iostream>

// The log of one rule and two findings of it, in a file under the root:
// one new, one the baseline holds.
int main() {
  RuleDescriptions rules;
  RuleDescription globals = RuleDescription();
  globals.id = "an-id";
  globals.title = "A title";
  globals.summary = "What the rule asks for.";
  globals.name = "ARule";
  globals.checks = "What the rule checks, in full.";
  globals.reason = "Why it matters.";
  globals.remedy = "How to satisfy it.";
  globals.example = "int satisfied();";
  globals.tags = "maintainability";
  rules.push_back(globals);
  SarifLogSetting setting;
  setting.toolVersion = "0.1.0";
  setting.toolFullName = "A tool 0.1.0";
  setting.informationUri = "https://tool.example/";
  setting.sourceRoot = "/work";
  setting.currentFolder = "/work";
  setting.category = "style";
  SarifRunReport report(std::cout, setting, rules);
  report.showSuppressed();
  Finding finding;
  finding.path = "src/a.cpp";
  finding.location.line = 3;
  finding.location.column = 1;
  finding.location.utf16Column = 1;
  finding.entry = "  int count = 0 ;";
  finding.baselineRead = true;
  finding.occurrence = 1;
  Finding held = finding;
  held.location.line = 5;
  held.occurrence = 2;
  held.state = FindingState::baselined;
  report.report(std::move(finding));
  report.reportSuppressed(std::move(held));
  report.endFile();
  report.endRun();
  return 0;
}
#endif
