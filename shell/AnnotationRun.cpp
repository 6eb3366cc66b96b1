// AnnotationRun.cpp: making the copies on workers, writing them in order.
//
// Module Operations: a worker reads and annotates a source into its slot;
//   the copies are written in the order of the list. A source too large to
//   be held waiting for its turn, or one that ran out of memory beside the
//   others, is annotated again in its turn, alone. Every source gets fresh
//   tokenizer, semi-expression, parser and rule objects (parseSource).
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "AnnotationRun.h"

#include <new>
#include <stdexcept>

#include "DiskReadNote.h"
#include "FileHandler.h"
#include "OrderedWorkPool.h"
#include "RuleSequence.h"
#include "heapTuning.h"
#include "layoutAnnotator.h"
#include "parseSource.h"
#include "platformFiles.h"
#include "writeintoFile.h"

// Past this size a source's copy is not held for its turn, so that what
// waits in the slots stays a few megabytes per worker.
static const std::size_t heldSourceLimitBytes = 1048576;
// Copies made and waiting for their turn, per worker. Each holds a whole
// file, so fewer than the rule check holds findings.
static const unsigned copiesInFlightPerWorker = 4;

AnnotationRun::AnnotationRun(const std::string& outputFolder, bool keepLayout)
    : outputFolder(outputFolder), keepLayout(keepLayout), sources(), copyNames(), madeFolder(), slotCopies(), slotStates(),
      macros(), readAhead(), reserve() {}

AnnotationRun::~AnnotationRun() {}

// With one worker the sources are annotated here, one after the other.
void AnnotationRun::annotate(const std::vector<std::string>& sourcePaths, const std::vector<std::string>& names,
                             unsigned jobs) {
  sources = sourcePaths;
  copyNames = names;
  madeFolder.clear();
  const unsigned workers = OrderedWorkPool::workersFor(jobs, sources.size());
  // Only for workers, and before the macros are read on as many threads: on
  // one, the memory kept at the heap's top showed in the peak (a statement
  // of a million tokens: 18.7 MB before, 22.8 MB with it) and saved no time.
  if (workers > 1)
    keepHeapsFromShrinking();
  if (keepLayout) {
    macros = layoutMacros();
    macros.addSources(sources, workers);
    macros.settle();
  }
  readAhead.setLead(workers);
  if (workers <= 1) {
    std::string copy;
    for (std::size_t index = 0; index < sources.size(); ++index) {
      adviseReadAhead(index);
      writeInTurn(index, CopyState::inTurn, copy);
    }
    return;
  }
  OrderedWorkPool pool(workers, copiesInFlightPerWorker);
  slotCopies.assign(pool.slotCount(), std::string());
  slotStates.assign(pool.slotCount(), CopyState::none);
  pool.run(sources.size(), *this);
}

// On a worker: the copy is made into the slot. A source that can't be read
// raises its error here, and its slot stays empty.
void AnnotationRun::doItem(std::size_t index, std::size_t slot) {
  slotCopies[slot].clear();
  slotStates[slot] = CopyState::none;
  // Announced for every item taken, a large one too, so no later file is missed.
  adviseReadAhead(index);
  if (PlatformFiles::fileSize(sources[index]) > heldSourceLimitBytes) {
    slotStates[slot] = CopyState::inTurn;
    return;
  }
  try {
    slotCopies[slot] = annotatedCopy(index);
    slotStates[slot] = CopyState::made;
  } catch (const std::bad_alloc&) {
    slotCopies[slot] = std::string();
    slotStates[slot] = CopyState::inTurn;
  }
}

// In the order of the list, one at a time.
void AnnotationRun::deliverItem(std::size_t index, std::size_t slot) {
  const CopyState state = slotStates[slot];
  slotStates[slot] = CopyState::none;
  if (state == CopyState::none)
    return;
  std::string copy;
  copy.swap(slotCopies[slot]);
  writeInTurn(index, state, copy);
}

std::size_t AnnotationRun::itemWeight(std::size_t index) { return PlatformFiles::fileSize(sources[index]); }

// As in the rule check: sources that come from the disk are read ahead.
void AnnotationRun::adviseReadAhead(std::size_t taken) {
  std::size_t ahead = 0;
  if (readAhead.itemToAnnounce(taken, ahead) && ahead < sources.size())
    PlatformFiles::adviseReadSoon(sources[ahead]);
}

// Writes the copy of the source: the one in copy when it is made, else one
// made now, into copy. Memory that runs out on the way fails the source.
void AnnotationRun::writeInTurn(std::size_t index, CopyState state, std::string& copy) {
  try {
    if (state == CopyState::inTurn)
      copy = annotatedCopy(index);
    writeTextFile(copyPath(index), copy);
  } catch (const std::bad_alloc&) {
    throw reserve.failureReading(sources[index]);
  }
}

// The rule renders the file semi-expression by semi-expression; the layout
// form keeps the bytes.
std::string AnnotationRun::annotatedCopy(std::size_t index) {
  const std::string& path = sources[index];
  if (keepLayout) {
    bool fromDisk = false;
    std::string copy = layoutAnnotator::annotatedCopyOf(path, macros, fromDisk);
    if (fromDisk)
      readAhead.noteFromDisk(index);
    return copy;
  }
  writeintoFile rule(copyNames[index], outputFolder);
  RuleSequence annotation;
  annotation.add(&rule);
  DiskReadNote note(readAhead, index, &annotation);
  parseSource(path, true, note);
  return rule.takeAnnotatedText();
}

// The copies come folder by folder, so a folder is made once, when its
// first copy is written; one that can't be made fails that write.
std::string AnnotationRun::copyPath(std::size_t index) {
  const std::string& name = copyNames[index];
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos && name.compare(0, slash, madeFolder) != 0) {
    madeFolder = name.substr(0, slash);
    PlatformFiles::createDirectories(outputFolder + "/" + madeFolder);
  }
  return outputFolder + "/" + name;
}

#ifdef TEST_ANNOTATIONRUN
#include <iostream>

// Annotates the sources of the folder it runs in into ../Quillbrook, on two
// workers.
int main() {
  try {
    FileHandler fh;
    std::vector<std::string> sources = fh.getFileSpecs(".", "*.cpp");
    std::vector<std::string> names;
    for (const std::string& source : sources)
      names.push_back(fh.getFileName(source));
    AnnotationRun run("../Quillbrook", false);
    run.annotate(sources, names, 2);
    std::cout << "\n  annotated " << sources.size() << " files into ../Quillbrook\n";
  } catch (const std::exception& ex) {
    std::cout << "\n  " << ex.what() << "\n";
  }
  return 0;
}
#endif
