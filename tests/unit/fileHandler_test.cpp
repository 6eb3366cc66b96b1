#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileHandler.h"
#include "platformFiles.h"

namespace fs = std::filesystem;

namespace {

struct PathCase {
  std::string spec;
  std::string expected;
};

TEST(FileHandlerFullPath, IsLexicalAndAbsoluteAgainstTheCurrentDirectory) {
  FileHandler fh;
  const std::string cwd = fh.getCurrentDirectory();
  const std::vector<PathCase> cases = {
      {"src", cwd + "/src"},
      {"./src/./x.cpp", cwd + "/src/x.cpp"},
      {"src//x.cpp", cwd + "/src/x.cpp"},
      {"src/../y.h", cwd + "/y.h"},
      {"src/", cwd + "/src/"},
      {"/a/b/", "/a/b/"},
      {"/a/../../..", "/"},
      {"/", "/"},
      {"/a/b\\c.h", "/a/b\\c.h"},
      {"", ""},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(c.expected, fh.getFullPath(c.spec)) << "spec: " << c.spec;
}

TEST(FileHandlerFullPath, HasNoLengthLimit) {
  FileHandler fh;
  std::string longSpec = "/";
  for (int i = 0; i < 200; ++i)
    longSpec += "folder" + std::to_string(i) + "/";
  longSpec += "x.cpp";
  EXPECT_EQ(longSpec, fh.getFullPath(longSpec));
  EXPECT_EQ("x.cpp", fh.getFileName(longSpec));
}

TEST(FileHandlerParts, FileNamePathAndSeparator) {
  FileHandler fh;
  const std::vector<PathCase> names = {
      {"/a/b/x.h", "x.h"}, {"/a/b/", ""}, {"/", ""}, {"/a/name with blanks.cpp", "name with blanks.cpp"}};
  for (const PathCase& c : names)
    EXPECT_EQ(c.expected, fh.getFileName(c.spec)) << "spec: " << c.spec;

  const std::vector<PathCase> paths = {
      {"x.h", "."}, {"dir\\x.h", "dir\\"}, {"a/b/c.h", "a/b/"}, {"a/b\\c/d", "a/b\\"}};
  for (const PathCase& c : paths)
    EXPECT_EQ(c.expected, fh.getPath(c.spec)) << "spec: " << c.spec;

  EXPECT_EQ('\\', fh.getSeperatorChar("x.h"));
  EXPECT_EQ('/', fh.getSeperatorChar("a/b"));
  EXPECT_EQ('\\', fh.getSeperatorChar("a/b\\c"));
}

TEST(PlatformFilesPattern, WildcardsIgnoreCase) {
  struct PatternCase {
    std::string name;
    std::string pattern;
    bool matches;
  };
  const std::vector<PatternCase> cases = {
      {"x.cpp", "*.cpp", true},     {"X.CPP", "*.cpp", true},      {"x.cppx", "*.cpp", false},
      {"x.hpp", "*.h", false},      {"a.h", "?.h", true},          {"ab.h", "?.h", false},
      {".", "*", true},             {"..", "*.cpp", false},        {"a.b.cpp", "*.cpp", true},
      {"", "*", true},              {"abc", "a*b*c*", true},       {"acb", "a*b?", false},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(c.matches, PlatformFiles::matchesPattern(c.name, c.pattern))
        << c.name << " against " << c.pattern;
}

class FileHandlerListing : public testing::Test {
protected:
  void SetUp() override {
    folder = fs::path(testing::TempDir()) / ("listing-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub.cpp");
    fs::create_directories(folder / "other");
    for (const char* name : {"b.cpp", "a.CPP", "_z.cpp", "c.h", "notes.txt"})
      std::ofstream(folder / name) << "x";
    fs::create_directory_symlink(folder / "other", folder / "linked.cpp");
    fs::create_symlink(folder / "missing", folder / "dangling.cpp");
  }
  void TearDown() override { fs::remove_all(folder); }

  std::vector<std::string> inFolder(const std::vector<std::string>& names) {
    std::vector<std::string> specs;
    for (const std::string& name : names)
      specs.push_back(folder.string() + "/" + name);
    return specs;
  }

  fs::path folder;
};

TEST_F(FileHandlerListing, FilesInFoldedOrderWithoutDirectories) {
  FileHandler fh;
  const std::vector<std::string> expected = inFolder({"a.CPP", "b.cpp", "dangling.cpp", "_z.cpp"});
  EXPECT_EQ(expected, fh.getFileSpecs(folder.string(), "*.cpp"));
  EXPECT_EQ(expected, fh.getFileSpecs(folder.string() + "/", "*.cpp"));
  EXPECT_EQ(inFolder({"c.h"}), fh.getFileSpecs(folder.string(), "*.h"));
  EXPECT_TRUE(fh.getFileSpecs((folder / "nope").string(), "*.cpp").empty());
}

TEST_F(FileHandlerListing, SubdirectoriesIncludeLinksAndDots) {
  FileHandler fh;
  EXPECT_EQ(inFolder({"linked.cpp", "sub.cpp"}), fh.getSubDirectorySpecs(folder.string(), "*.cpp"));
  EXPECT_EQ(inFolder({".", "..", "linked.cpp", "other", "sub.cpp"}),
            fh.getSubDirectorySpecs(folder.string(), "*"));
}

TEST_F(FileHandlerListing, BareNamesRelativeToTheCurrentDirectory) {
  FileHandler fh;
  const std::string before = fh.getCurrentDirectory();
  fh.setCurrentDirectory(folder.string());
  std::vector<std::string> files = fh.getFiles("*.cpp");
  std::vector<std::string> directories = fh.getDirectories("*.cpp");
  std::vector<std::string> nested = fh.getFiles("sub.cpp/*");
  fh.setCurrentDirectory(before);
  EXPECT_EQ((std::vector<std::string>{"a.CPP", "b.cpp", "dangling.cpp", "_z.cpp"}), files);
  EXPECT_EQ((std::vector<std::string>{"linked.cpp", "sub.cpp"}), directories);
  EXPECT_TRUE(nested.empty());
}

}  // namespace
