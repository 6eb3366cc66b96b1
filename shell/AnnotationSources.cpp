// AnnotationSources.cpp: walking the given folders for an annotation run.
//
// Module Operations: paths are compared as the lexical absolute paths the
//   user gave, except where a folder may be reached twice: the walked
//   folders, the output folder and overlapping folders are told apart by
//   their real paths.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "AnnotationSources.h"

#include <stdexcept>

#include "platformFiles.h"
// The rule check's mergeFiles: the annotation run joins its two lists as the
// rule-check run does, the one use of one run driver by the other.
#include "testRules.h"

namespace {

std::string withoutTrailingSeparator(const std::string& fullPath) {
  if (fullPath.size() > 1 && fullPath.back() == '/')
    return fullPath.substr(0, fullPath.size() - 1);
  return fullPath;
}

// Whether inner is outer or lies below it.
bool isWithin(const std::string& inner, const std::string& outer) {
  if (outer == "/")
    return true;
  return inner.compare(0, outer.size(), outer) == 0 && (inner.size() == outer.size() || inner[outer.size()] == '/');
}

std::string parentOf(const std::string& fullPath) {
  const std::size_t slash = fullPath.rfind('/');
  return slash == 0 || slash == std::string::npos ? std::string("/") : fullPath.substr(0, slash);
}

// The folder's path below the common one, with a separator after it.
std::string copyFolderOf(const std::string& fullFolder, const std::string& common) {
  if (fullFolder == common)
    return "";
  const std::size_t skipped = common == "/" ? 1 : common.size() + 1;
  return fullFolder.substr(skipped) + "/";
}

std::string bareNameOf(const std::string& listedPath) { return listedPath.substr(listedPath.rfind('/') + 1); }

// The listed files of one kind, in listing order.
std::vector<std::string> filesOfKind(const std::vector<std::string>& files, const SourceKinds& kinds, SourceKind kind) {
  std::vector<std::string> matching;
  for (const std::string& file : files)
    if (kinds.kindOf(bareNameOf(file)) == kind)
      matching.push_back(file);
  return matching;
}

}  // namespace

AnnotationSources::AnnotationSources()
    : fh(), walkSubfolders(false), sourceKinds(), skippedOutput(), walked(), sources(), copyNames() {}

void AnnotationSources::list(const std::vector<std::string>& folders, bool recursive, const std::string& outputFolder,
                             const SourceKinds& kinds) {
  walkSubfolders = recursive;
  sourceKinds = kinds;
  skippedOutput = PlatformFiles::canonicalPath(outputFolder);
  std::vector<std::string> fullFolders;
  for (const std::string& folder : folders)
    fullFolders.push_back(withoutTrailingSeparator(fh.getFullPath(folder)));
  const std::string common = commonFolder(fullFolders);
  for (const std::string& fullFolder : fullFolders)
    listFolder(fullFolder, copyFolderOf(fullFolder, common));
}

const std::vector<std::string>& AnnotationSources::getSources() const { return sources; }

const std::vector<std::string>& AnnotationSources::getCopyNames() const { return copyNames; }

std::string AnnotationSources::commonFolder(const std::vector<std::string>& fullFolders) {
  if (fullFolders.empty())
    return "";
  std::string common = fullFolders.front();
  for (const std::string& folder : fullFolders)
    while (!isWithin(folder, common))
      common = parentOf(common);
  return common;
}

std::string AnnotationSources::overlapComplaint(const std::vector<std::string>& folders, bool recursive) {
  std::vector<std::string> real;
  for (const std::string& folder : folders)
    real.push_back(PlatformFiles::canonicalPath(folder));
  for (std::size_t i = 0; i < folders.size(); ++i)
    for (std::size_t j = 0; j < folders.size(); ++j) {
      if (i == j || real[i].empty() || real[j].empty())
        continue;
      if (i < j && real[i] == real[j])
        return "stylewarden: " + folders[i] + " and " + folders[j] + " are the same folder: give it once";
      if (recursive && real[i] != real[j] && isWithin(real[j], real[i]))
        return "stylewarden: " + folders[i] + " holds " + folders[j] + ": with --recursive give " + folders[i] +
               " alone";
    }
  return "";
}

void AnnotationSources::listFolder(const std::string& fullFolder, const std::string& copyFolder) {
  if (walkSubfolders && !walked.insert(PlatformFiles::canonicalPath(fullFolder)).second)
    return;
  std::vector<std::string> files;
  std::vector<std::string> subfolders;
  fh.getFolderSpecs(fullFolder, files, subfolders);
  if (fh.anyListingFailed())
    throw std::runtime_error("can't open " + fullFolder);
  std::vector<std::string> cppfiles = filesOfKind(files, sourceKinds, SourceKind::implementation);
  std::vector<std::string> hfiles = filesOfKind(files, sourceKinds, SourceKind::header);
  for (const std::string& file : mergeFiles(cppfiles, hfiles)) {
    sources.push_back(file);
    copyNames.push_back(copyFolder + bareNameOf(file));
  }
  if (walkSubfolders)
    listSubfolders(subfolders, copyFolder);
}

bool AnnotationSources::isOutput(const std::string& folder) const {
  return !skippedOutput.empty() && PlatformFiles::canonicalPath(folder) == skippedOutput;
}

void AnnotationSources::listSubfolders(const std::vector<std::string>& subfolders, const std::string& copyFolder) {
  for (const std::string& subfolder : subfolders) {
    const std::string name = bareNameOf(subfolder);
    if (name.empty() || name[0] == '.' || isOutput(subfolder))
      continue;
    listFolder(subfolder, copyFolder + name + "/");
  }
}

#ifdef TEST_ANNOTATIONSOURCES
#include <iostream>

// Lists the sources of the folder it runs in and of its subfolders, as a
// recursive annotation into ../Quillbrook would name their copies.
int main() {
  try {
    AnnotationSources listing;
    const std::vector<std::string> folders(1, ".");
    listing.list(folders, true, "../Quillbrook", SourceKinds());
    for (const std::string& name : listing.getCopyNames())
      std::cout << "\n  " << name;
    std::cout << "\n";
  } catch (const std::exception& ex) {
    std::cout << "\n  " << ex.what() << "\n";
  }
  return 0;
}
#endif
