// annotateFiles.cpp: the annotation run over the sources of one folder.
//
// Module Operations: checks the folder (refusing the output folder itself),
//   makes the output folder, writes both scripts, lists the sources and
//   leaves the copies to AnnotationRun. A folder that can't be listed whole
//   fails before the first copy.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateFiles.h"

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
  writeTextFile(outputDirPath + "/compile.bat", "devenv Quillbrook.sln /build");
  writeTextFile(outputDirPath + "/run.bat", "cd Debug\nQuillbrook -Rules \"../\"\ncd..");
  const std::vector<std::string> listed = fh.getFileSpecs(folder, "*");
  std::vector<std::string> cppfiles = filesOfKind(listed, kinds, SourceKind::implementation);
  std::vector<std::string> hfiles = filesOfKind(listed, kinds, SourceKind::header);
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  AnnotationRun run(outputDirPath, keepLayout);
  run.annotate(mergeFiles(cppfiles, hfiles), jobs);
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
