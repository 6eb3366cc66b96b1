// annotateFiles.cpp: the annotation run over the sources of its folders.
//
// Module Operations: checks the folders (refusing the output folder itself),
//   makes the output folder, lists the sources, refuses a copy or script
//   that would be written into one of them, writes both scripts and leaves
//   the copies to AnnotationRun. A folder that can't be listed whole fails
//   after the scripts, before the first copy.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateFiles.h"

#include <map>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "AnnotationRun.h"
#include "AnnotationSources.h"
#include "FileHandler.h"
#include "platformFiles.h"
#include "writeintoFile.h"

// Annotating the output folder itself would overwrite the originals, and a
// second run would annotate the copies again: refused before anything is
// written, however the two are spelled or linked.
static void refuseOutputAsSource(FileHandler& fh, const std::string& fullFolder, const std::string& outputDirPath) {
  if (PlatformFiles::isSameDirectory(fullFolder, outputDirPath))
    throw std::runtime_error("can't annotate " + fullFolder + " into itself: it is the output folder " +
                             fh.getFullPath(outputDirPath));
}

// Copies of several folders may land on the sources of another (a/x.cpp,
// given with b/a, into b): refused before the first copy.
static void refuseCopiesOverSources(FileHandler& fh, const AnnotationSources& listing, const std::string& outputDirPath) {
  const std::vector<std::string>& sources = listing.getSources();
  const std::unordered_set<std::string> sourcePaths(sources.begin(), sources.end());
  const std::string outputFolder = fh.getFullPath(outputDirPath);
  for (std::size_t index = 0; index < sources.size(); ++index) {
    const std::string copy = outputFolder + "/" + listing.getCopyNames()[index];
    if (sourcePaths.count(copy) != 0)
      throw std::runtime_error("can't annotate " + sources[index] + " into " + outputFolder +
                               ": its copy would replace the source " + copy);
  }
}

void annotateFiles(std::string folder) {
  annotationRequest request;
  request.folders.push_back(folder);
  request.kinds = SourceKinds::classic();
  annotateFilesInto(request);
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

// The scripts and the copies the run would write.
static std::vector<std::string> targetsOf(const AnnotationSources& listing, const std::string& outputDirPath) {
  std::vector<std::string> targets = { outputDirPath + "/compile.bat", outputDirPath + "/run.bat" };
  for (const std::string& name : listing.getCopyNames())
    targets.push_back(outputDirPath + "/" + name);
  return targets;
}

void annotateFilesInto(const annotationRequest& request) {
  FileHandler fh;
  const std::string& outputDirPath = request.outputFolder;
  for (const std::string& folder : request.folders) {
    const std::string fullFolder = fh.getFullPath(folder);
    if (!fh.isDirectory(fullFolder))
      throw std::runtime_error("can't open " + fullFolder);
    refuseOutputAsSource(fh, fullFolder, outputDirPath);
  }
  if (!PlatformFiles::createDirectories(outputDirPath))
    throw std::runtime_error("can't write " + outputDirPath);
  // The listing is read whole before anything is written; a folder that
  // could not be read still gets its scripts, then fails the run.
  AnnotationSources listing;
  std::string listingFailure;
  try {
    listing.list(request.folders, request.recursive, outputDirPath, request.kinds);
  } catch (const std::runtime_error& failure) {
    listingFailure = failure.what();
  }
  refuseCopiesOverSources(fh, listing, outputDirPath);
  refuseSourcesAsTargets(listing.getSources(), targetsOf(listing, outputDirPath));
  writeTextFile(outputDirPath + "/compile.bat", "devenv Quillbrook.sln /build");
  writeTextFile(outputDirPath + "/run.bat", "cd Debug\nQuillbrook -Rules \"../\"\ncd..");
  if (!listingFailure.empty())
    throw std::runtime_error(listingFailure);
  AnnotationRun run(outputDirPath, request.keepLayout);
  run.annotate(listing.getSources(), listing.getCopyNames(), request.jobs);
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
