// SarifRunReport.h: the findings as one SARIF 2.1.0 log.
//
// Module Operations: one run of the tool "stylewarden" (its full name,
//   version, semantic version and home page) with the rules it is given as
//   its rule metadata: id, readable name, short and full description, help
//   as text and Markdown, level "warning" and tags. Then the run's category
//   (automationDetails, when one is set), the source root as the base id
//   %SRCROOT%, columns counted in UTF-16 code units, and one result per
//   finding: the rule id and index, level "warning", the message of the
//   diagnostic line, and the file (relative to %SRCROOT% when under it, an
//   absolute file:// URI otherwise: ArtifactUris) with the line and column,
//   and its fingerprint: the digest of the finding's identity, the line a
//   baseline at the root would hold for it (findingIdentity.h), so it
//   follows the finding through edits elsewhere in the file. A finding
//   measured against a baseline has its baselineState: "unchanged" when
//   the baseline held it, "new" otherwise (the baseline's entries that no
//   finding met have no location, so they give no result). With
//   showSuppressed, the findings a comment or the baseline dropped are
//   results too, among the others, suppressed "inSource" or "external".
//   One file's findings are held at a time (HeldFindings) and written,
//   sorted as the diagnostic lines, when the file ends; endRun closes the
//   log. A run that fails part way still ends in one complete log
//   (endFailedRun): the results so far, and an invocation that did not
//   succeed, with the failure as its tool execution notification.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SARIFRUNREPORT_H
#define SARIFRUNREPORT_H

#include <ostream>
#include <string>

#include "ArtifactUris.h"
#include "HeldFindings.h"
#include "IRunReport.h"
#include "ruleDescription.h"

// What a log says of the tool and the run besides the findings.
struct SarifLogSetting {
  std::string toolVersion;
  std::string toolFullName;
  std::string informationUri;
  // Absolute; empty when there is none (every location is then absolute).
  std::string sourceRoot;
  // Absolute: where the printed relative paths start.
  std::string currentFolder;
  // automationDetails.id is the category and "/"; none when empty.
  std::string category;
};

class SarifRunReport : public IRunReport {
public:
  SarifRunReport(std::ostream& stream, const SarifLogSetting& logSetting, const RuleDescriptions& ruleTexts);
  virtual ~SarifRunReport();
  void report(Finding&& finding) override;
  void reportSuppressed(Finding&& finding) override;
  void endFile() override;
  void endRun() override;
  void endFailedRun(const std::string& failure) override;
  void showSuppressed();

private:
  void writeHeader();
  void writeRule(const RuleDescription& rule);
  void writeRunProperties();
  void writeResult(const Finding& finding);
  void writeResultState(const Finding& finding, const RuleDescription& rule);
  void locate(const std::string& path);
  void closeResults();

  std::ostream& out;
  SarifLogSetting setting;
  const RuleDescriptions& rules;
  ArtifactUris uris;
  HeldFindings fileFindings;
  // The artifactLocation object of the last path located, and the path
  // its identity names: a file's findings share them.
  std::string locatedPath;
  std::string location;
  std::string identityPath;
  bool showsSuppressed;
  bool headerWritten;
  bool resultWritten;
};

#endif
