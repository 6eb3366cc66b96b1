// annotateFiles.cpp: the annotation run over the sources of one folder.
//
// Module Operations: checks the folder (refusing the output folder itself),
//   makes the output folder, lists the sources, refuses a copy or script
//   that would be written into one of them, writes both scripts and leaves
//   the copies to AnnotationRun. A folder that can't be listed whole fails
//   after the scripts, before the first copy.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateFiles.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "AnnotationRun.h"
#include "FileHandler.h"
#include "platformFiles.h"
// The rule check's mergeFiles: the annotation run joins its two lists as the
// rule-check run does, the one use of one run driver by the other.
#include "testRules.h"
#include "writeintoFile.h"

// Annotating the output folder itself would overwrite the originals, and a
// second run would annotate the copies again: refused before anything is
// written, however the two are spelled or linked.
static void refuseOutputAsSource(FileHandler& fh, const std::string& fullFolder, const std::string& outputDirPath) {
  if (PlatformFiles::isSameDirectory(fullFolder, outputDirPath))
    throw std::runtime_error("can't annotate " + fullFolder + " into itself: it is the output folder " +
                             fh.getFullPath(outputDirPath));
}

void annotateFiles(std::string folder) {
  annotateFilesInto(folder, "../Quillbrook", false, 0, SourceKinds::classic());
}

// The listed files of one kind, in listing order.
static std::vector<std::string> filesOfKind(const std::vector<std::string>& listed, const SourceKinds& kinds,
                                            SourceKind kind) {
  std::vector<std::string> files;
  for (const std::string& path : listed)
    if (kinds.kindOf(path.substr(path.rfind('/') + 1)) == kind)
      files.push_back(path);
  return files;
}

// No run writes into a file it reads: a copy's or a script's name in the
// output folder that leads, through any link, to one of the sources (as a
// tree made by "cp -rs" has it) would have the original replaced by its
// copy, and the next run would annotate the copy again. Files are compared
// by identity, not by name; refused before anything is written.
static void refuseSourcesAsTargets(const std::vector<std::string>& sources, const std::vector<std::string>& targets) {
  std::map<FileIdentity, std::string> sourceOf;
  FileIdentity identity;
  for (const std::string& source : sources)
    if (PlatformFiles::fileIdentity(source, identity))
      sourceOf.emplace(identity, source);
  for (const std::string& target : targets) {
    if (!PlatformFiles::fileIdentity(target, identity))
      continue;
    const std::map<FileIdentity, std::string>::const_iterator found = sourceOf.find(identity);
    if (found != sourceOf.end())
      throw std::runtime_error("can't write " + target + ": it is the source " + found->second);
  }
}

void annotateFilesInto(std::string folder, const std::string& outputDirPath, bool keepLayout, unsigned jobs,
                       const SourceKinds& kinds) {
  FileHandler fh;
  std::string fullFolder = fh.getFullPath(folder);
  if (!fh.isDirectory(fullFolder))
    throw std::runtime_error("can't open " + fullFolder);
  refuseOutputAsSource(fh, fullFolder, outputDirPath);
  PlatformFiles::createDirectory(outputDirPath);
  if (!PlatformFiles::isDirectory(outputDirPath))
    throw std::runtime_error("can't write " + outputDirPath);
  const std::vector<std::string> listed = fh.getFileSpecs(folder, "*");
  std::vector<std::string> cppfiles = filesOfKind(listed, kinds, SourceKind::implementation);
  std::vector<std::string> hfiles = filesOfKind(listed, kinds, SourceKind::header);
  const std::vector<std::string> sources = mergeFiles(cppfiles, hfiles);
  const std::string compileScript = outputDirPath + "/compile.bat";
  const std::string runScript = outputDirPath + "/run.bat";
  std::vector<std::string> targets = { compileScript, runScript };
  for (const std::string& source : sources)
    targets.push_back(AnnotationRun::copyPathOf(outputDirPath, fh.getFileName(source)));
  refuseSourcesAsTargets(sources, targets);
  writeTextFile(compileScript, "devenv Quillbrook.sln /build");
  writeTextFile(runScript, "cd Debug\nQuillbrook -Rules \"../\"\ncd..");
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  AnnotationRun run(outputDirPath, keepLayout);
  run.annotate(sources, jobs);
}

#ifdef TEST_ANNOTATEFILES
#include <iostream>

// Annotates the folder it runs in; the copies land in ../Quillbrook.
int main() {
  try {
    annotateFiles(".");
    std::cout << "\n  annotated the current folder into ../Quillbrook\n";
  } catch (const std::exception& ex) {
    std::cout << "\n  " << ex.what() << "\n";
  }
  return 0;
}
#endif
