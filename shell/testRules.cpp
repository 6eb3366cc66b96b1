// testRules.cpp: the rule-check run over the sources of one folder.
//
// Module Operations: for each file, seven fresh rules, a tokenizer, a
//   semi-expression and a parser are made as locals of one scope; after the
//   parse loop the heading is printed, and the rules print their findings
//   as the scope ends, in the reverse of the order they were made. A folder
//   that can't be listed whole, or a file that runs out of memory, fails the
//   run; the failed file prints none of its findings.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "testRules.h"

#include <iostream>
#include <new>
#include <stdexcept>

#include "CtorInitialzationRule.h"
#include "FileHandler.h"
#include "VirtualOverloadRule.h"
#include "ifDefTestStubRule.h"
#include "ifndefPreprocRule.h"
#include "manualMaintanRule.h"
#include "noGlobalConstData.h"
#include "parser.h"
#include "semiexp.h"
#include "tokenizer.h"
#include "virtualDestructorRule.h"

static void printBanner(const std::string& fullFolder) {
  std::cout << "\n\n\n\n\n\n\n\n\n\n\n\nPROCESSING FILES IN FOLDER:\n"
            << "============================\n\t\t" << fullFolder << "\n\n"
            << "\n\n\nWHILE PROCESSING FILE, IF NO OUTPUT COMES THAT MEANS THAT PARTICULAR FILE IS NOT VOILATING ANY RULE.\n"
            << std::string(100, '=') << "\n\n";
}

static void printHeading(const std::string& name) {
  std::cout << "\n\n\nPROCESSING FILE: " << name << "\n"
            << std::string(name.size() + 17, '=') << std::endl;
}

// The rules are made first and so destroyed last: each prints its findings
// from its destructor, below the heading. The tokenizer, semi-expression and
// parser live in the try block, so a file that runs out of memory frees them
// before anything else happens; its rules are then silenced, for findings
// without their heading would read as the previous file's.
static void checkFileWithRules(FileHandler& fh, const std::string& path) {
  manualMaintanRule mmp(fh.getFileName(path));
  CtorInitialzationRule cIL;
  virtualDestructorRule vDtor;
  ifndefPreprocRule ifndefPreProc(fh.getFileName(path));
  ifDefTestStubRule ifdef(fh.getFileName(path));
  noGlobalConstData globdata;
  VirtualOverloadRule VOvrLoad;
  try {
    Toker toker(path, true);
    toker.returnComments(true);
    SemiExp se(&toker);
    se.makeCommentSemiExp(true);
    Parser parser(&se);
    parser.addRule(&ifndefPreProc);
    parser.addRule(&ifdef);
    parser.addRule(&mmp);
    parser.addRule(&cIL);
    parser.addRule(&vDtor);
    parser.addRule(&globdata);
    parser.addRule(&VOvrLoad);
    while (se.get())
      parser.parse();
  } catch (const std::bad_alloc&) {
    std::cout.rdbuf(nullptr);
    throw;
  }
  printHeading(fh.getFileName(path));
}

// A file that runs out of memory fails the run with a message naming it;
// the report stream, silenced for its rules, is given back first.
static void checkFile(FileHandler& fh, const std::string& path) {
  std::streambuf* report = std::cout.rdbuf();
  try {
    checkFileWithRules(fh, path);
  } catch (const std::bad_alloc&) {
    std::cout.rdbuf(report);
    throw std::runtime_error("out of memory while reading " + path);
  }
}

// A folder that could not be read to its end fails the run before the
// banner: a short listing must not pass for a clean report.
void testRules(std::string folder) {
  FileHandler fh;
  std::string fullFolder = fh.getFullPath(folder);
  if (!fh.isDirectory(fullFolder))
    throw std::runtime_error("can't open " + fullFolder);
  std::vector<std::string> cppfiles = fh.getFileSpecs(folder, "*.cpp");
  std::vector<std::string> hfiles = fh.getFileSpecs(folder, "*.h");
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  std::vector<std::string> files = mergeFiles(cppfiles, hfiles);
  printBanner(fullFolder);
  for (std::size_t i = 0; i < files.size(); ++i)
    checkFile(fh, files[i]);
}

std::vector<std::string> mergeFiles(std::vector<std::string>& first, std::vector<std::string>& second) {
  std::vector<std::string> merged(first);
  merged.insert(merged.end(), second.begin(), second.end());
  return merged;
}

std::string getIncludedFileSpec(const std::string& line, int quoted) {
  char opening = quoted ? '"' : '<';
  char closing = quoted ? '"' : '>';
  std::size_t start = line.find(opening);
  if (start == std::string::npos)
    return "";
  std::size_t end = line.rfind(closing);
  if (end == std::string::npos || end < start)
    return "";
  if (end == start)
    return line.substr(start + 1);
  return line.substr(start + 1, end - start - 1);
}

void show(std::vector<std::string>& files, std::string& prefix) {
  FileHandler fh;
  for (const std::string& file : files)
    std::cout << "\n  " << prefix << fh.getFileName(file);
}

void showPaths(std::vector<std::string>& files, std::string& prefix) {
  for (const std::string& file : files)
    std::cout << "\n  " << prefix << file;
}

#ifdef TEST_TESTRULES
int main() {
  testRules(".");
  std::cout << "\n\n\n\n";
  return 0;
}
#endif
