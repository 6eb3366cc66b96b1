// RuleCheckRun.cpp: walking the paths and checking each file.
//
// Module Operations: the per-file objects are locals of checkStepWithRules,
//   made in the order that lets each rule report through the filter:
//   suppressions, filter, the seven rules, tokenizer, semi-expression,
//   parser. A folder reached twice in one walk (through a link) is walked
//   once. Files are checked on workers into per-slot records, rendered in
//   the order of the steps.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleCheckRun.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "CtorInitialzationRule.h"
#include "FileFindingFilter.h"
#include "ParallelChecker.h"
#include "SuppressionComments.h"
#include "VirtualOverloadRule.h"
#include "heapTuning.h"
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

// The listed paths whose bare names match pattern, in listing order.
static std::vector<std::string> matchingNames(const std::vector<std::string>& listed, const std::string& pattern) {
  std::vector<std::string> matching;
  for (const std::string& path : listed)
    if (PlatformFiles::matchesPattern(path.substr(path.rfind('/') + 1), pattern))
      matching.push_back(path);
  return matching;
}

static bool isSourceName(const std::string& name) {
  return PlatformFiles::matchesPattern(name, "*.cpp") || PlatformFiles::matchesPattern(name, "*.h");
}

// Findings of one file held for their turn: past this, the file is checked
// again in its turn instead (one class of thousands of overloads; of 7,500
// real headers, none printed more than 51 KB).
static const std::size_t recordLimitBytes = 262144;
// Files checked and waiting for their turn, per worker: at most 8 MB of
// findings. A file that takes long (a big header among small ones, or a
// worker the busy machine holds up) stalls everyone once the others are
// this far ahead: with 8, 15 workers on 2,363 headers of 20 KB stood idle
// most of the run (32 took 0.69 of the time); only findings are held.
static const unsigned filesInFlightPerWorker = 32;

RuleCheckRun::RuleCheckRun(const RuleCheckOptions& runOptions, IRunReport& runReport)
    : options(runOptions), rendering(runReport), fh(), findingCount(0), foldersWalked(), lastBanner(), plan(),
      slotReports(), slotCounts(), slotRedo(), readAhead(), reserve() {}

RuleCheckRun::~RuleCheckRun() {}

std::size_t RuleCheckRun::getFindingCount() { return findingCount; }

bool RuleCheckRun::isExcluded(const std::string& shownPath, const std::string& bareName) {
  for (const std::string& glob : options.excludes)
    if (PlatformFiles::matchesPattern(shownPath, glob) || PlatformFiles::matchesPattern(bareName, glob))
      return true;
  return false;
}

// The walk stops at its first failure, which becomes the last step: the
// files before it are still checked and reported, nothing after it.
void RuleCheckRun::checkPaths(const std::vector<std::string>& paths) {
  try {
    for (const std::string& path : paths)
      planPath(path);
  } catch (const std::exception&) {
    planFailure();
  }
  carryOut();
}

// Called in a handler: the exception being handled becomes the last step.
void RuleCheckRun::planFailure() {
  RunStep failed;
  failed.kind = RunStepKind::failure;
  failed.failure = std::current_exception();
  plan.push_back(failed);
}

void RuleCheckRun::checkPath(const std::string& path) {
  std::vector<std::string> paths;
  paths.push_back(path);
  checkPaths(paths);
}

// A folder it must be: a file given here fails as a folder that can't be opened.
void RuleCheckRun::checkFolder(const std::string& shownFolder) {
  try {
    planFolder(shownFolder);
  } catch (const std::exception&) {
    planFailure();
  }
  carryOut();
}

void RuleCheckRun::planPath(const std::string& path) {
  const std::string full = fh.getFullPath(path);
  if (fh.isDirectory(full)) {
    planFolder(path);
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
  planFile(path, full, name);
}

// The banner of a file's folder, unless the last banner was that folder's.
void RuleCheckRun::bannerOnce(const std::string& fullFolder) {
  std::string folder = fullFolder;
  if (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  if (folder == lastBanner)
    return;
  lastBanner = folder;
  RunStep banner;
  banner.kind = RunStepKind::banner;
  banner.shown = folder;
  plan.push_back(banner);
}

void RuleCheckRun::planFolder(const std::string& shownFolder) {
  const std::string fullFolder = fh.getFullPath(shownFolder);
  if (!fh.isDirectory(fullFolder))
    throw std::runtime_error("can't open " + fullFolder);
  if (options.recursive && !foldersWalked.insert(PlatformFiles::canonicalPath(fullFolder)).second)
    return;
  // One listing gives the sources and the subfolders: a folder read three
  // times was a third of the walk of a large tree.
  std::vector<std::string> listed;
  std::vector<std::string> folders;
  fh.getFolderSpecs(fullFolder, listed, folders);
  // A short listing must not pass for a clean report: it fails before the banner.
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  std::vector<std::string> cppfiles = matchingNames(listed, "*.cpp");
  std::vector<std::string> hfiles = matchingNames(listed, "*.h");
  std::vector<std::string> files = mergeFiles(cppfiles, hfiles);
  lastBanner.clear();
  RunStep banner;
  banner.kind = RunStepKind::banner;
  banner.shown = fullFolder;
  plan.push_back(banner);
  for (const std::string& file : files) {
    // A listed path is the full folder, "/" and the entry's own name.
    const std::string name = file.substr(file.rfind('/') + 1);
    const std::string shown = joinShownPath(shownFolder, name);
    if (!isExcluded(shown, name))
      planFile(shown, file, name);
  }
  if (options.recursive)
    planSubfolders(shownFolder, folders);
}

void RuleCheckRun::planSubfolders(const std::string& shownFolder, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    // The listed name itself: the bare name of ".../." would be the parent's.
    const std::string name = folder.substr(folder.rfind('/') + 1);
    if (name.empty() || name[0] == '.')
      continue;
    const std::string shown = joinShownPath(shownFolder, name);
    if (!isExcluded(shown, name))
      planFolder(shown);
  }
}

// The bare name is taken here, while walking, so that checking a file
// needs nothing shared.
void RuleCheckRun::planFile(const std::string& shownPath, const std::string& fullPath, const std::string& bareName) {
  RunStep& file = plan.emplace_back();
  file.kind = RunStepKind::file;
  file.shown = shownPath;
  file.fullPath = fullPath;
  file.bareName = bareName;
}

void RuleCheckRun::carryOut() {
  keepHeapsFromShrinking();
  std::size_t fileCount = 0;
  for (const RunStep& step : plan)
    fileCount += step.kind == RunStepKind::file ? 1 : 0;
  // One worker checks the files here, one after the other.
  const unsigned workers = ParallelChecker::workersFor(options.jobs, fileCount);
  readAhead.setLead(workers);
  if (workers <= 1) {
    carryOutInOrder();
    plan.clear();
    return;
  }
  ParallelChecker checker(workers, filesInFlightPerWorker);
  slotReports.assign(checker.slotCount(), RecordedReport(recordLimitBytes));
  slotCounts.assign(checker.slotCount(), 0);
  slotRedo.assign(checker.slotCount(), 0);
  try {
    checker.run(plan.size(), *this);
  } catch (const std::exception&) {
    plan.clear();
    throw;
  }
  plan.clear();
}

void RuleCheckRun::carryOutInOrder() {
  for (std::size_t index = 0; index < plan.size(); ++index) {
    adviseReadAhead(index);
    takeStep(index);
  }
}

// Files of a tree that is not in memory are read from the disk one at a
// time, each while no file is checked: announced ahead, the disk reads the
// next ones meanwhile (a cold tree of 208 files, one worker: 0.80 of the
// time).
void RuleCheckRun::adviseReadAhead(std::size_t taken) {
  std::size_t ahead = 0;
  if (readAhead.itemToAnnounce(taken, ahead) && ahead < plan.size() && plan[ahead].kind == RunStepKind::file)
    PlatformFiles::adviseReadSoon(plan[ahead].fullPath);
}

void RuleCheckRun::takeStep(std::size_t index) {
  const RunStep& step = plan[index];
  if (step.kind == RunStepKind::banner)
    rendering.beginFolder(step.shown);
  else if (step.kind == RunStepKind::failure)
    std::rethrow_exception(step.failure);
  else
    checkStep(index, rendering, findingCount);
}

// On a worker: a file is checked into its slot's record. Running out of
// memory beside the other files is no verdict: the file is checked again in
// its turn, alone.
void RuleCheckRun::doItem(std::size_t index, std::size_t slot) {
  const RunStep& step = plan[index];
  slotReports[slot].clear();
  slotCounts[slot] = 0;
  slotRedo[slot] = 0;
  // Announced for every step taken, a folder's banner too, as one worker
  // does, so no later file is missed.
  adviseReadAhead(index);
  if (step.kind == RunStepKind::failure)
    std::rethrow_exception(step.failure);
  if (step.kind != RunStepKind::file)
    return;
  try {
    checkStepWithRules(index, slotReports[slot], slotCounts[slot]);
  } catch (const std::bad_alloc&) {
    slotRedo[slot] = 1;
  }
}

// In the order of the steps, one at a time.
void RuleCheckRun::deliverItem(std::size_t index, std::size_t slot) {
  const RunStep& step = plan[index];
  if (step.kind == RunStepKind::banner) {
    rendering.beginFolder(step.shown);
    return;
  }
  if (step.kind != RunStepKind::file)
    return;
  if (slotRedo[slot] != 0 || slotReports[slot].isOverflowed()) {
    slotReports[slot].clear();
    checkStep(index, rendering, findingCount);
    return;
  }
  // As when the file is checked in its turn: what was printed stays, and
  // the message names the file.
  try {
    slotReports[slot].replayInto(rendering);
  } catch (const std::bad_alloc&) {
    throw reserve.failureReading(step.fullPath);
  }
  findingCount += slotCounts[slot];
  slotReports[slot].clear();
}

// A file costs about its size; a banner or a failure costs nothing.
std::size_t RuleCheckRun::itemWeight(std::size_t index) {
  const RunStep& step = plan[index];
  if (step.kind != RunStepKind::file)
    return 0;
  return PlatformFiles::fileSize(step.fullPath);
}

// The rules live in runRules, inside the filter's life: each hands its
// findings over from its destructor, below the heading, and is gone before
// the filter is asked whether all came through.
void RuleCheckRun::checkStepWithRules(std::size_t index, IRunReport& report, std::size_t& kept) {
  SuppressionComments allowed;
  FileFindingFilter filter(plan[index].shown, allowed, options.disabled, report, kept);
  runRules(index, allowed, filter, report);
  // A rule that ran out of memory while it reported left the report incomplete.
  if (filter.lostFindings())
    throw std::bad_alloc();
  filter.finish();
}

// The tokenizer, semi-expression and parser live in the try block, so a
// file that runs out of memory frees them first; its rules are silenced.
void RuleCheckRun::runRules(std::size_t index, SuppressionComments& allowed, FileFindingFilter& filter,
                            IRunReport& report) {
  const RunStep& step = plan[index];
  const std::string& name = step.bareName;
  manualMaintanRule mmp(name, &filter);
  // The run reads only the report, and the rule after this one trims every
  // semi-expression too: the page may be searched for in batches.
  mmp.searchInBatches();
  CtorInitialzationRule cIL(&filter);
  virtualDestructorRule vDtor(&filter);
  ifndefPreprocRule ifndefPreProc(name, &filter);
  ifDefTestStubRule ifdef(name, &filter);
  noGlobalConstData globdata(&filter);
  VirtualOverloadRule VOvrLoad(&filter);
  try {
    Toker toker(step.fullPath, true);
    if (toker.wasReadFromDisk())
      readAhead.noteFromDisk(index);
    toker.returnComments(true);
    SemiExp se(&toker);
    se.makeCommentSemiExp(true);
    Parser parser(&se);
    parser.addRule(&ifndefPreProc);
    parser.addRule(&ifdef);
    parser.addRule(&mmp);
    parser.addRule(&cIL);
    // The destructor rule finds nothing in a file whose text never says
    // "virtual", the overload rule nothing in one that says none of
    // "virtual", "override" and "final" (the words that make a member
    // virtual), and they change no semi-expression: such a file is not
    // offered to them, and their reports (empty) come out all the same.
    // "verride" is searched for "override": its rarer first byte lets the
    // search skip further.
    const bool mayHoldVirtual = toker.holdsText("virtual");
    const bool mayMakeVirtual = mayHoldVirtual || toker.holdsText("verride") || toker.holdsText("final");
    if (mayHoldVirtual)
      parser.addRule(&vDtor);
    parser.addRule(&globdata);
    if (mayMakeVirtual)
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
  report.fileParsed(name);
}

// A file that runs out of memory fails the run with a message naming it.
void RuleCheckRun::checkStep(std::size_t index, IRunReport& report, std::size_t& kept) {
  try {
    checkStepWithRules(index, report, kept);
  } catch (const std::bad_alloc&) {
    throw reserve.failureReading(plan[index].fullPath);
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
