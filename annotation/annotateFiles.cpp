// annotateFiles.cpp: the annotation run over the sources of one folder.
//
// Module Operations: checks the folder (refusing the output folder itself),
//   makes the output folder, writes both scripts, then gives each source
//   fresh tokenizer, semi-expression, parser and writeintoFile objects; the
//   rule's text is written once the file's last semi-expression has been
//   read. In the layout-keeping form each copy is the original bytes with
//   the runtime's additions. A folder that can't be listed whole fails
//   before the first copy.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateFiles.h"

#include <new>
#include <stdexcept>
#include <vector>

#include "FileHandler.h"
#include "layoutAnnotator.h"
#include "parser.h"
#include "platformFiles.h"
#include "semiexp.h"
#include "testRules.h"
#include "tokenizer.h"
#include "writeintoFile.h"

// The rule holds the file's annotated text until writeFile stores it whole.
static void annotateWithRule(FileHandler& fh, const std::string& path, const std::string& outputDirPath) {
  writeintoFile rule(fh.getFileName(path), outputDirPath);
  Toker toker(path, true);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
  rule.writeFile();
}

static void annotateFile(FileHandler& fh, const std::string& path, const std::string& outputDirPath,
                         bool keepLayout) {
  try {
    if (keepLayout)
      layoutAnnotator::writeCopy(fh.getFullPath(path), outputDirPath + "/" + fh.getFileName(path));
    else
      annotateWithRule(fh, path, outputDirPath);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("out of memory while reading " + path);
  }
}

// Annotating the output folder itself would overwrite the originals, and a
// second run would annotate the copies again: refused before anything is
// written, however the two are spelled or linked.
static void refuseOutputAsSource(FileHandler& fh, const std::string& fullFolder, const std::string& outputDirPath) {
  if (PlatformFiles::isSameDirectory(fullFolder, outputDirPath))
    throw std::runtime_error("can't annotate " + fullFolder + " into itself: it is the output folder " +
                             fh.getFullPath(outputDirPath));
}

void annotateFiles(std::string folder) {
  annotateFilesInto(folder, "../Quillbrook", false);
}

void annotateFilesInto(std::string folder, const std::string& outputDirPath, bool keepLayout) {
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
  std::vector<std::string> cppfiles = fh.getFileSpecs(folder, "*.cpp");
  std::vector<std::string> hfiles = fh.getFileSpecs(folder, "*.h");
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  std::vector<std::string> files = mergeFiles(cppfiles, hfiles);
  for (std::size_t i = 0; i < files.size(); ++i)
    annotateFile(fh, files[i], outputDirPath, keepLayout);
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
