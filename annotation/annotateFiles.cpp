// annotateFiles.cpp: the annotation run over the sources of one folder.
//
// Module Operations: checks the folder, makes the output folder, writes both
//   scripts, then gives each source fresh tokenizer, semi-expression, parser
//   and writeintoFile objects; the rule's text is written once the file's
//   last semi-expression has been read. In the layout-keeping form each
//   copy is the original bytes with the runtime's additions.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateFiles.h"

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

static void annotateFile(FileHandler& fh, const std::string& path, const std::string& outputDirPath) {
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

void annotateFiles(std::string folder) {
  annotateFilesInto(folder, "../Quillbrook", false);
}

void annotateFilesInto(std::string folder, const std::string& outputDirPath, bool keepLayout) {
  FileHandler fh;
  std::string fullFolder = fh.getFullPath(folder);
  if (!fh.isDirectory(fullFolder))
    throw std::runtime_error("can't open " + fullFolder);
  PlatformFiles::createDirectory(outputDirPath);
  if (!PlatformFiles::isDirectory(outputDirPath))
    throw std::runtime_error("can't write " + outputDirPath);
  writeTextFile(outputDirPath + "/compile.bat", "devenv Quillbrook.sln /build");
  writeTextFile(outputDirPath + "/run.bat", "cd Debug\nQuillbrook -Rules \"../\"\ncd..");
  std::vector<std::string> cppfiles = fh.getFileSpecs(folder, "*.cpp");
  std::vector<std::string> hfiles = fh.getFileSpecs(folder, "*.h");
  std::vector<std::string> files = mergeFiles(cppfiles, hfiles);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (keepLayout)
      layoutAnnotator::writeCopy(fh.getFullPath(files[i]), outputDirPath + "/" + fh.getFileName(files[i]));
    else
      annotateFile(fh, files[i], outputDirPath);
  }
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
