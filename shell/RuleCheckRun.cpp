// RuleCheckRun.cpp: walking the paths and checking each file.
//
// Module Operations: each file is checked by checkSource into a filter made
//   before it, with the suppressions the filter reads. A folder reached
//   twice in one walk (through a link) is walked once. Files are checked on
//   workers into per-slot records, rendered in the order of the steps.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleCheckRun.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "DiskReadNote.h"
#include "FileFindingFilter.h"
#include "FindingAllowances.h"
#include "OrderedWorkPool.h"
#include "checkSource.h"
#include "heapTuning.h"
#include "platformFiles.h"

std::string joinShownPath(const std::string& shownFolder, const std::string& name) {
  if (shownFolder.empty() || shownFolder.back() == '/')
    return shownFolder + name;
  return shownFolder + "/" + name;
}

// Appends the listed paths whose bare names match pattern, in listing order.
static void appendMatching(const std::vector<std::string>& listed, const char* pattern,
                           std::vector<std::string>& sources) {
  for (const std::string& path : listed)
    if (PlatformFiles::matchesPattern(path.substr(path.rfind('/') + 1), pattern))
      sources.push_back(path);
}

// The listed sources in the order they are checked: the *.cpp files, then
// the *.h files.
static std::vector<std::string> sourcesInCheckOrder(const std::vector<std::string>& listed) {
  std::vector<std::string> sources;
  appendMatching(listed, "*.cpp", sources);
  appendMatching(listed, "*.h", sources);
  return sources;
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
  const std::vector<std::string> files = sourcesInCheckOrder(listed);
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
  const unsigned workers = OrderedWorkPool::workersFor(options.jobs, fileCount);
  readAhead.setLead(workers);
  if (workers <= 1) {
    carryOutInOrder();
    plan.clear();
    return;
  }
  OrderedWorkPool pool(workers, filesInFlightPerWorker);
  slotReports.assign(pool.slotCount(), RecordedReport(recordLimitBytes));
  slotCounts.assign(pool.slotCount(), 0);
  slotRedo.assign(pool.slotCount(), 0);
  try {
    pool.run(plan.size(), *this);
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

// The file's rules live in checkSource, inside the filter's life: each
// hands its findings over as the check ends, below the heading, and is gone
// before the filter is asked whether all came through. The run reads only
// the report.
void RuleCheckRun::checkStepWithRules(std::size_t index, IRunReport& report, std::size_t& kept) {
  const RunStep& step = plan[index];
  FindingAllowances allowed;
  FileFindingFilter filter(step.shown, allowed, options.disabled, report, kept);
  DiskReadNote note(readAhead, index, nullptr);
  SourceCheckSetting setting;
  setting.readsOnlyReport = true;
  setting.allowances = &allowed;
  setting.before = &note;
  checkSource(step.fullPath, true, step.bareName, filter, setting);
  // A rule that ran out of memory while it reported left the report incomplete.
  if (filter.lostFindings())
    throw std::bad_alloc();
  filter.finish();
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
#include "ruleCatalog.h"

// The diagnostic lines of the folder it runs in and the folders below it.
int main() {
  RuleCheckOptions options;
  options.recursive = true;
  GccRunReport gcc(std::cout, ruleDescriptions());
  RuleCheckRun run(options, gcc);
  run.checkPath(".");
  gcc.endRun();
  std::cout << "\n  findings: " << run.getFindingCount() << "\n";
  return 0;
}
#endif
