// annotateFiles.cpp: the annotation run over the sources of its folders.
//
// Module Operations: checks the folders (refusing the output folder itself),
//   makes the output folder, writes both scripts, lists the sources and
//   leaves the copies to AnnotationRun. A folder that can't be listed whole
//   fails before the first copy.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateFiles.h"

#include <stdexcept>
#include <unordered_set>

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
  writeTextFile(outputDirPath + "/compile.bat", "devenv Quillbrook.sln /build");
  writeTextFile(outputDirPath + "/run.bat", "cd Debug\nQuillbrook -Rules \"../\"\ncd..");
  AnnotationSources listing;
  listing.list(request.folders, request.recursive, outputDirPath, request.kinds);
  refuseCopiesOverSources(fh, listing, outputDirPath);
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
