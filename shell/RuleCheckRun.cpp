// RuleCheckRun.cpp: walking the paths and checking each file.
//
// Module Operations: each file is checked by checkSource into a filter made
//   before it, with the suppressions the filter reads. A folder reached
//   twice in one walk (through a link) is walked once. A folder's listed
//   entries are its absolute path and their names: no path is resolved
//   again below the paths given. Files are checked on workers into
//   per-slot records, rendered in the order of the steps. Each
//   baseline is read once, when the walk first needs it; the diff before
//   the walk. A folder's settings are asked for once per folder.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleCheckRun.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "DiskReadNote.h"
#include "FindingAllowances.h"
#include "InputError.h"
#include "OrderedWorkPool.h"
#include "checkSource.h"
#include "heapTuning.h"
#include "platformFiles.h"
#include "relativePath.h"

std::string joinShownPath(const std::string& shownFolder, const std::string& name) {
  if (shownFolder.empty() || shownFolder.back() == '/')
    return shownFolder + name;
  return shownFolder + "/" + name;
}

// Appends the listed paths of one kind, in listing order.
static void appendOfKind(const std::vector<std::string>& listed, const SourceKinds& kinds, SourceKind kind,
                         std::vector<std::string>& sources) {
  for (const std::string& path : listed)
    if (kinds.kindOf(path.substr(path.rfind('/') + 1)) == kind)
      sources.push_back(path);
}

// The listed sources in the order they are checked: the implementation
// files, then the headers (the classic kinds: the *.cpp files, then the *.h
// files).
static std::vector<std::string> sourcesInCheckOrder(const std::vector<std::string>& listed,
                                                    const SourceKinds& kinds) {
  std::vector<std::string> sources;
  appendOfKind(listed, kinds, SourceKind::implementation, sources);
  appendOfKind(listed, kinds, SourceKind::header, sources);
  return sources;
}

// The folder of an absolute path: "/" for one at the top.
static std::string folderOf(const std::string& fullPath) {
  const std::size_t slash = fullPath.rfind('/');
  if (slash == std::string::npos || slash == 0)
    return "/";
  return fullPath.substr(0, slash);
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

RuleCheckRun::RuleCheckRun(const RuleCheckOptions& runOptions, IRunReport& runReport,
                           const RuleDescriptions& ruleTexts)
    : options(runOptions), rendering(runReport), rules(ruleTexts), fh(), lookup(runOptions.settings), baselines(),
      baselineOfSettings(), changed(), writtenFolder(), writtenLines(), tally(), foldersWalked(), lastBanner(), plan(), slotReports(),
      slotTallies(), slotLines(), slotRedo(), readAhead(), reserve() {}

RuleCheckRun::~RuleCheckRun() {}

std::size_t RuleCheckRun::getFindingCount() { return tally.findings.reported; }

const RunTally& RuleCheckRun::getTally() const { return tally; }

std::vector<std::string> RuleCheckRun::takeWrittenLines() {
  std::vector<std::string> lines;
  lines.swap(writtenLines);
  return lines;
}

// A path named on the command line is left out when it, or a folder above
// it, matches a glob of its parent folder's settings.
bool RuleCheckRun::isExcludedGiven(const std::string& fullPath, const std::string& shownPath) {
  for (const ExcludeGlob& glob : lookup.settingsFor(folderOf(fullPath)).excludes)
    if (glob.matchesGiven(fullPath, shownPath))
      return true;
  return false;
}

bool RuleCheckRun::isExcludedWalked(const FolderSettings& settings, const std::string& fullPath,
                                    const std::string& shownPath) {
  for (const ExcludeGlob& glob : settings.excludes)
    if (glob.matchesWalked(fullPath, shownPath))
      return true;
  return false;
}

// The diff, the baseline the command line names and the folder of the
// baseline to write, before the walk: a name mistyped fails even when no
// file is checked.
void RuleCheckRun::readInputs() {
  if (!options.diff.empty())
    changed.reset(new ChangedLines(ChangedLines::read(options.diff)));
  if (!options.writeBaseline.empty())
    writtenFolder = folderOf(fh.getFullPath(options.writeBaseline));
  if (!options.settings.baseline.empty()) {
    FolderSettings named;
    named.baseline = options.settings.baseline;
    baselineOf(named);
    baselineOfSettings.clear();
  }
}

// The baseline a folder's settings name, read the first time; one that
// does not exist yet is empty when this run writes it.
const Baseline* RuleCheckRun::baselineOf(const FolderSettings& settings) {
  if (settings.baseline.empty())
    return nullptr;
  auto known = baselineOfSettings.find(&settings);
  if (known != baselineOfSettings.end())
    return known->second;
  const std::string full = fh.getFullPath(settings.baseline);
  std::unique_ptr<Baseline>& kept = baselines[full];
  if (!kept) {
    const bool written = !options.writeBaseline.empty() && full == fh.getFullPath(options.writeBaseline);
    kept.reset(new Baseline(written && !PlatformFiles::isFile(full) ? Baseline::emptyAt(full)
                                                                     : Baseline::read(settings.baseline, rules)));
  }
  tally.baselineRead = true;
  baselineOfSettings[&settings] = kept.get();
  return kept.get();
}

// The walk stops at its first failure, which becomes the last step: the
// files before it are still checked and reported, nothing after it. An
// input that can't be used stops the run before anything is printed.
void RuleCheckRun::checkPaths(const std::vector<std::string>& paths) {
  readInputs();
  try {
    for (const std::string& path : paths)
      planPath(path);
  } catch (const InputError&) {
    plan.clear();
    throw;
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
    planFolder(shownFolder, fh.getFullPath(shownFolder));
  } catch (const std::exception&) {
    planFailure();
  }
  carryOut();
}

// A path of the command line is opened as given: the system resolves it,
// so "lnk/../x.cpp" is the file cat and the compiler open.
void RuleCheckRun::planPath(const std::string& path) {
  const std::string full = PlatformFiles::openedPathName(path);
  if (fh.isDirectory(full)) {
    if (!isExcludedGiven(full, path))
      planFolder(path, full);
    return;
  }
  if (!PlatformFiles::isFile(full))
    throw std::runtime_error("can't open " + full);
  const std::string name = fh.getFileName(full);
  const FolderSettings& settings = lookup.settingsFor(folderOf(full));
  if (!settings.kinds.isSource(name))
    throw std::runtime_error("not a C++ source or header: " + full);
  if (isExcludedGiven(full, path) || (changed && changed->changesOf(full) == nullptr))
    return;
  bannerOnce(fh.getFullPath(fh.getPath(full)));
  planFile(path, full, name, settings);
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

// A folder met twice in one walk (through a link) is told by its identity:
// one stat, where resolving the path took a look-up of every component
// for every folder, cubic in the depth of a tree.
void RuleCheckRun::planFolder(const std::string& shownFolder, const std::string& fullFolder) {
  if (!fh.isDirectory(fullFolder))
    throw std::runtime_error("can't open " + fullFolder);
  FileIdentity identity;
  if (options.recursive && PlatformFiles::fileIdentity(fullFolder, identity) &&
      !foldersWalked.insert(identity).second)
    return;
  // One listing gives the sources and the subfolders: a folder read three
  // times was a third of the walk of a large tree.
  std::vector<std::string> listed;
  std::vector<std::string> folders;
  fh.getFolderSpecs(fullFolder, listed, folders);
  // A short listing must not pass for a clean report: it fails before the banner.
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  const FolderSettings& settings = lookup.settingsFor(fullFolder);
  const std::vector<std::string> files = sourcesInCheckOrder(listed, settings.kinds);
  lastBanner.clear();
  RunStep banner;
  banner.kind = RunStepKind::banner;
  banner.shown = fullFolder;
  plan.push_back(banner);
  for (const std::string& file : files) {
    // A listed path is the full folder, "/" and the entry's own name.
    const std::string name = file.substr(file.rfind('/') + 1);
    const std::string shown = joinShownPath(shownFolder, name);
    const bool untouched = changed && changed->changesOf(file) == nullptr;
    if (!untouched && !isExcludedWalked(settings, file, shown))
      planFile(shown, file, name, settings);
  }
  if (options.recursive)
    planSubfolders(shownFolder, settings, folders);
}

void RuleCheckRun::planSubfolders(const std::string& shownFolder, const FolderSettings& settings,
                                  const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    // The listed name itself: the bare name of ".../." would be the parent's.
    const std::string name = folder.substr(folder.rfind('/') + 1);
    if (name.empty() || name[0] == '.')
      continue;
    const std::string shown = joinShownPath(shownFolder, name);
    if (!isExcludedWalked(settings, folder, shown))
      planFolder(shown, folder);
  }
}

// The bare name, the kind and what the findings are measured against are
// taken here, while walking, so that checking a file needs nothing shared.
void RuleCheckRun::planFile(const std::string& shownPath, const std::string& fullPath, const std::string& bareName,
                            const FolderSettings& settings) {
  RunStep& file = plan.emplace_back();
  file.kind = RunStepKind::file;
  file.shown = shownPath;
  file.fullPath = fullPath;
  file.bareName = bareName;
  file.sourceKind = settings.kinds.kindForRules(bareName);
  file.filter.disabled = &settings.disabled;
  file.filter.rules = &rules;
  const Baseline* baseline = baselineOf(settings);
  file.filter.baselineRead = baseline != nullptr;
  if (baseline != nullptr)
    file.filter.baselined = baseline->entriesOf(relativePath(fullPath, baseline->getFolder()));
  file.filter.diffRead = changed != nullptr;
  if (changed)
    file.filter.changes = changed->changesOf(fullPath);
  if (!options.writeBaseline.empty())
    file.filter.writtenPath = relativePath(fullPath, writtenFolder);
  // A SARIF log fingerprints every finding by its identity.
  file.filter.numbersOccurrences = options.format == OutputFormat::sarif;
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
  slotTallies.assign(pool.slotCount(), FindingTally());
  slotLines.assign(pool.slotCount(), std::vector<std::string>());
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
  else {
    FindingTally file;
    checkStep(index, rendering, file, writtenLines);
    countFile(file);
  }
}

void RuleCheckRun::countFile(const FindingTally& file) {
  ++tally.files;
  if (file.reported > 0)
    ++tally.filesWithFindings;
  tally.findings.add(file);
}

// On a worker: a file is checked into its slot's record. Running out of
// memory beside the other files is no verdict: the file is checked again in
// its turn, alone.
void RuleCheckRun::doItem(std::size_t index, std::size_t slot) {
  const RunStep& step = plan[index];
  slotReports[slot].clear();
  slotTallies[slot] = FindingTally();
  slotLines[slot].clear();
  slotRedo[slot] = 0;
  // Announced for every step taken, a folder's banner too, as one worker
  // does, so no later file is missed.
  adviseReadAhead(index);
  if (step.kind == RunStepKind::failure)
    std::rethrow_exception(step.failure);
  if (step.kind != RunStepKind::file)
    return;
  try {
    checkStepWithRules(index, slotReports[slot], slotTallies[slot], slotLines[slot]);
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
    slotLines[slot].clear();
    FindingTally file;
    checkStep(index, rendering, file, writtenLines);
    countFile(file);
    return;
  }
  // As when the file is checked in its turn: what was printed stays, and
  // the message names the file.
  try {
    slotReports[slot].replayInto(rendering);
  } catch (const std::bad_alloc&) {
    throw reserve.failureReading(step.fullPath);
  }
  countFile(slotTallies[slot]);
  writtenLines.insert(writtenLines.end(), slotLines[slot].begin(), slotLines[slot].end());
  slotLines[slot].clear();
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
void RuleCheckRun::checkStepWithRules(std::size_t index, IRunReport& report, FindingTally& fileTally,
                                      std::vector<std::string>& lines) {
  const RunStep& step = plan[index];
  FindingAllowances allowed;
  FindingFilterSetting filterSetting = step.filter;
  if (!options.writeBaseline.empty())
    filterSetting.writtenLines = &lines;
  FileFindingFilter filter(step.shown, allowed, filterSetting, report, fileTally);
  DiskReadNote note(readAhead, index, nullptr);
  SourceCheckSetting setting;
  setting.readsOnlyReport = true;
  setting.allowances = &allowed;
  setting.kind = step.sourceKind;
  setting.before = &note;
  checkSource(step.fullPath, true, step.bareName, filter, setting);
  // A rule that ran out of memory while it reported left the report incomplete.
  if (filter.lostFindings())
    throw std::bad_alloc();
  filter.finish();
}

// A file that runs out of memory fails the run with a message naming it.
void RuleCheckRun::checkStep(std::size_t index, IRunReport& report, FindingTally& fileTally,
                             std::vector<std::string>& lines) {
  try {
    checkStepWithRules(index, report, fileTally, lines);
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
  RuleCheckRun run(options, gcc, ruleDescriptions());
  run.checkPath(".");
  gcc.endRun();
  std::cout << "\n  findings: " << run.getFindingCount() << "\n";
  return 0;
}
#endif
