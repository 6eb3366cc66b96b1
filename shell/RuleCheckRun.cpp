// RuleCheckRun.cpp: walking the paths and checking each file.
//
// Module Operations: the per-file objects are locals of checkFile, made in
//   the order that lets each rule report through the filter: suppressions,
//   filter, the seven rules, tokenizer, semi-expression, parser. A folder
//   reached twice in one walk (through a link) is walked once.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleCheckRun.h"

#include <new>
#include <stdexcept>
#include <vector>

#include "CtorInitialzationRule.h"
#include "FileFindingFilter.h"
#include "SuppressionComments.h"
#include "VirtualOverloadRule.h"
#include "ifDefTestStubRule.h"
#include "ifndefPreprocRule.h"
#include "manualMaintanRule.h"
#include "noGlobalConstData.h"
#include "parser.h"
#include "platformFiles.h"
#include "semiexp.h"
#include "testRules.h"
#include "tokenizer.h"
#include "virtualDestructorRule.h"

std::string joinShownPath(const std::string& shownFolder, const std::string& name) {
  if (shownFolder.empty() || shownFolder.back() == '/')
    return shownFolder + name;
  return shownFolder + "/" + name;
}

static bool isSourceName(const std::string& name) {
  return PlatformFiles::matchesPattern(name, "*.cpp") || PlatformFiles::matchesPattern(name, "*.h");
}

RuleCheckRun::RuleCheckRun(const RuleCheckOptions& runOptions, IRunReport& runReport)
    : options(runOptions), rendering(runReport), fh(), findingCount(0), foldersWalked(), lastBanner() {}

std::size_t RuleCheckRun::getFindingCount() { return findingCount; }

bool RuleCheckRun::isExcluded(const std::string& shownPath, const std::string& bareName) {
  for (const std::string& glob : options.excludes)
    if (PlatformFiles::matchesPattern(shownPath, glob) || PlatformFiles::matchesPattern(bareName, glob))
      return true;
  return false;
}

void RuleCheckRun::checkPath(const std::string& path) {
  const std::string full = fh.getFullPath(path);
  if (fh.isDirectory(full)) {
    checkFolder(path);
    return;
  }
  if (!PlatformFiles::isFile(full))
    throw std::runtime_error("can't open " + full);
  const std::string name = fh.getFileName(full);
  if (!isSourceName(name))
    throw std::runtime_error("not a *.cpp or *.h file: " + full);
  if (isExcluded(path, name))
    return;
  bannerOnce(fh.getFullPath(fh.getPath(full)));
  checkFile(path, full);
}

// The banner of a file's folder, unless the last banner was that folder's.
void RuleCheckRun::bannerOnce(const std::string& fullFolder) {
  std::string folder = fullFolder;
  if (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  if (folder == lastBanner)
    return;
  lastBanner = folder;
  rendering.beginFolder(folder);
}

void RuleCheckRun::checkFolder(const std::string& shownFolder) {
  const std::string fullFolder = fh.getFullPath(shownFolder);
  if (!fh.isDirectory(fullFolder))
    throw std::runtime_error("can't open " + fullFolder);
  if (options.recursive && !foldersWalked.insert(PlatformFiles::canonicalPath(fullFolder)).second)
    return;
  std::vector<std::string> cppfiles = fh.getFileSpecs(fullFolder, "*.cpp");
  std::vector<std::string> hfiles = fh.getFileSpecs(fullFolder, "*.h");
  // A short listing must not pass for a clean report: it fails before the banner.
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  std::vector<std::string> files = mergeFiles(cppfiles, hfiles);
  lastBanner.clear();
  rendering.beginFolder(fullFolder);
  for (const std::string& file : files) {
    const std::string name = fh.getFileName(file);
    const std::string shown = joinShownPath(shownFolder, name);
    if (!isExcluded(shown, name))
      checkFile(shown, file);
  }
  if (options.recursive)
    checkSubfolders(shownFolder, fullFolder);
}

void RuleCheckRun::checkSubfolders(const std::string& shownFolder, const std::string& fullFolder) {
  std::vector<std::string> folders = fh.getSubDirectorySpecs(fullFolder, "*");
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  for (const std::string& folder : folders) {
    // The listed name itself: the bare name of ".../." would be the parent's.
    const std::string name = folder.substr(folder.rfind('/') + 1);
    if (name.empty() || name[0] == '.')
      continue;
    const std::string shown = joinShownPath(shownFolder, name);
    if (!isExcluded(shown, name))
      checkFolder(shown);
  }
}

// The rules are made after the filter and so destroyed before it: each
// hands its findings over from its destructor, below the heading.
// The rules are made first and so end last, handing their findings to the
// filter. The tokenizer, semi-expression and parser live in the try block, so
// a file that runs out of memory frees them first; its rules are silenced.
void RuleCheckRun::checkFileWithRules(const std::string& shownPath, const std::string& fullPath) {
  const std::string name = fh.getFileName(fullPath);
  SuppressionComments allowed;
  FileFindingFilter filter(shownPath, allowed, options.disabled, rendering, findingCount);
  manualMaintanRule mmp(name, &filter);
  CtorInitialzationRule cIL(&filter);
  virtualDestructorRule vDtor(&filter);
  ifndefPreprocRule ifndefPreProc(name, &filter);
  ifDefTestStubRule ifdef(name, &filter);
  noGlobalConstData globdata(&filter);
  VirtualOverloadRule VOvrLoad(&filter);
  try {
    Toker toker(fullPath, true);
    toker.returnComments(true);
    SemiExp se(&toker);
    se.makeCommentSemiExp(true);
    Parser parser(&se);
    parser.addRule(&ifndefPreProc);
    parser.addRule(&ifdef);
    parser.addRule(&mmp);
    parser.addRule(&cIL);
    parser.addRule(&vDtor);
    parser.addRule(&globdata);
    parser.addRule(&VOvrLoad);
    // Only a file that holds a marker at all needs its comments read.
    if (toker.holdsText("stylewarden-allow"))
      parser.addRule(&allowed);
    while (se.get())
      parser.parse();
  } catch (const std::bad_alloc&) {
    filter.silence();
    throw;
  }
  rendering.fileParsed(name);
}

// A file that runs out of memory fails the run with a message naming it.
void RuleCheckRun::checkFile(const std::string& shownPath, const std::string& fullPath) {
  try {
    checkFileWithRules(shownPath, fullPath);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("out of memory while reading " + fullPath);
  }
}

#ifdef TEST_RULECHECKRUN
#include <iostream>

#include "GccRunReport.h"

int main() {
  RuleCheckOptions options;
  options.recursive = true;
  GccRunReport gcc(std::cout);
  RuleCheckRun run(options, gcc);
  run.checkPath(".");
  gcc.endRun();
  std::cout << "\n  findings: " << run.getFindingCount() << "\n";
  return 0;
}
#endif
