#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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
  // A folder that is not there lists as empty; it is no failed listing.
  EXPECT_FALSE(fh.anyListingFailed());
}

static std::string contentOf(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The whole text replaces a regular file (also behind a link, which stays a
// link) and keeps its permissions; a new file gets them from the umask. A
// target that can't be replaced keeps what it held, and no temporary file
// is left behind.
TEST_F(FileHandlerListing, ReplaceFileIsWholeOrNothing) {
  const fs::path copy = folder / "copy.cpp";
  std::ofstream(copy) << "an old copy, longer than the new one\n";
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(PlatformFiles::replaceFile(copy.string(), "new\n"));
  EXPECT_EQ("new\n", contentOf(copy));
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
            fs::status(copy).permissions());

  fs::create_symlink(copy, folder / "alias.cpp");
  EXPECT_TRUE(PlatformFiles::replaceFile((folder / "alias.cpp").string(), "through the link\n"));
  EXPECT_TRUE(fs::is_symlink(folder / "alias.cpp"));
  EXPECT_EQ("through the link\n", contentOf(copy));

  const mode_t mask = ::umask(022);
  EXPECT_TRUE(PlatformFiles::replaceFile((folder / "fresh.h").string(), ""));
  ::umask(mask);
  EXPECT_EQ("", contentOf(folder / "fresh.h"));
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
            fs::status(folder / "fresh.h").permissions());

  EXPECT_FALSE(PlatformFiles::replaceFile((folder / "sub.cpp").string(), "x"));
  EXPECT_FALSE(PlatformFiles::replaceFile((folder / "nowhere" / "a.cpp").string(), "x"));
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"_z.cpp", "a.CPP", "alias.cpp", "b.cpp", "c.h", "copy.cpp", "dangling.cpp",
                                      "fresh.h", "linked.cpp", "notes.txt", "other", "sub.cpp"}),
            names);
}

// A copy that already holds the text is left as it is (the same file, not
// a new one renamed over it); one of the same size with other bytes, or a
// longer one that starts with the text, is replaced.
TEST_F(FileHandlerListing, ReplaceFileLeavesACopyThatHoldsTheTextUntouched) {
  const fs::path copy = folder / "same.cpp";
  std::ofstream(copy) << "int x;\n";
  struct stat before;
  ASSERT_EQ(::stat(copy.c_str(), &before), 0);
  EXPECT_TRUE(PlatformFiles::replaceFile(copy.string(), "int x;\n"));
  struct stat after;
  ASSERT_EQ(::stat(copy.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);

  EXPECT_TRUE(PlatformFiles::replaceFile(copy.string(), "int y;\n"));
  EXPECT_EQ("int y;\n", contentOf(copy));
  ASSERT_EQ(::stat(copy.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);

  std::ofstream(copy) << "int y;\nint z;\n";
  EXPECT_TRUE(PlatformFiles::replaceFile(copy.string(), "int y;\n"));
  EXPECT_EQ("int y;\n", contentOf(copy));
}

// The path the system opens: ".." after a link to a folder leads beside
// the link's target, as cat and the compiler go; a path without ".." is
// its lexical absolute path, links kept; one whose ".." leads nowhere keeps
// them, and fails to open as the system fails.
TEST_F(FileHandlerListing, OpenedPathFollowsTheSystemThroughDotDot) {
  fs::create_directories(folder / "deep" / "inner");
  fs::create_directory_symlink(folder / "deep" / "inner", folder / "lnk");
  const std::string real = fs::canonical(folder).string();
  const std::string at = folder.string();
  const std::vector<PathCase> cases = {
      {at + "/lnk/../x.cpp", real + "/deep/x.cpp"},
      {at + "/lnk/./../x.cpp", real + "/deep/x.cpp"},
      {at + "/lnk/..", real + "/deep"},
      {at + "/lnk/../", real + "/deep/"},
      {at + "/lnk//inner.cpp", at + "/lnk/inner.cpp"},
      {at + "/./b.cpp", at + "/b.cpp"},
      {at + "/nowhere/../b.cpp", at + "/nowhere/../b.cpp"},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(c.expected, PlatformFiles::openedPathName(c.spec)) << "spec: " << c.spec;
}

// Nothing but a regular file (or a link to one) is replaced: a named pipe,
// a link to a device, to a folder or to nothing fails at once and is left as
// it is; a name of 255 bytes, the most a name may hold, is written.
TEST_F(FileHandlerListing, ReplaceFileWritesRegularFilesOnly) {
  ASSERT_EQ(::mkfifo((folder / "pipe.cpp").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", folder / "device.cpp");
  for (const char* name : {"pipe.cpp", "device.cpp", "linked.cpp", "dangling.cpp", "sub.cpp"})
    EXPECT_FALSE(PlatformFiles::replaceFile((folder / name).string(), "x")) << name;
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder / "pipe.cpp")));
  EXPECT_FALSE(fs::exists(folder / "missing"));
  const std::string longest(251, 'n');
  EXPECT_TRUE(PlatformFiles::replaceFile((folder / (longest + ".cpp")).string(), "int x;\n"));
  EXPECT_EQ("int x;\n", contentOf(folder / (longest + ".cpp")));
}

// Two paths name one file, through a link or a hard link, exactly when their
// identities match; a path that leads nowhere has none.
TEST_F(FileHandlerListing, FileIdentityFollowsLinks) {
  FileIdentity plain;
  FileIdentity other;
  ASSERT_TRUE(PlatformFiles::fileIdentity((folder / "b.cpp").string(), plain));
  fs::create_symlink(folder / "b.cpp", folder / "alias.cpp");
  fs::create_hard_link(folder / "b.cpp", folder / "hard.cpp");
  for (const char* name : {"alias.cpp", "hard.cpp"}) {
    ASSERT_TRUE(PlatformFiles::fileIdentity((folder / name).string(), other)) << name;
    EXPECT_EQ(plain, other) << name;
  }
  ASSERT_TRUE(PlatformFiles::fileIdentity((folder / "c.h").string(), other));
  EXPECT_NE(plain, other);
  EXPECT_FALSE(PlatformFiles::fileIdentity((folder / "dangling.cpp").string(), other));
}

// A regular file is read whole (a link to one too); a named pipe fails at
// once instead of waiting for a writer, and so do a folder and a missing file.
TEST_F(FileHandlerListing, ReadRegularFileReadsRegularFilesOnly) {
  std::ofstream(folder / "read.cpp") << "int x;\n";
  fs::create_symlink(folder / "read.cpp", folder / "read_link.cpp");
  ASSERT_EQ(::mkfifo((folder / "pipe.cpp").c_str(), 0600), 0);
  for (const char* name : {"read.cpp", "read_link.cpp"}) {
    std::unique_ptr<char[]> held;
    std::size_t size = 99;
    bool fromDisk = false;
    ASSERT_TRUE(PlatformFiles::readRegularFile((folder / name).string(), held, size, fromDisk)) << name;
    EXPECT_EQ(std::string(held.get(), size), "int x;\n") << name;
  }
  for (const char* name : {"pipe.cpp", "sub.cpp", "missing.cpp"}) {
    std::unique_ptr<char[]> held;
    std::size_t size = 0;
    bool fromDisk = false;
    EXPECT_FALSE(PlatformFiles::readRegularFile((folder / name).string(), held, size, fromDisk)) << name;
  }
}

// Pages of a file the system dropped from memory (all of them, or the
// second half) are read from the disk after those still held: the bytes are
// the same either way, and a file just written is read from memory.
TEST_F(FileHandlerListing, ReadRegularFileGivesTheSameBytesFromMemoryOrDisk) {
  const fs::path path = folder / "big.cpp";
  std::string text;
  for (int line = 0; text.size() < 300000; ++line)
    text += "int value" + std::to_string(line) + " = " + std::to_string(line * 7) + ";\n";
  std::ofstream(path, std::ios::binary) << text;
  struct DropCase {
    const char* what;
    off_t from;
  };
  const std::vector<DropCase> cases = {{"nothing dropped", -1}, {"all dropped", 0}, {"second half dropped", 150000}};
  for (const DropCase& drop : cases) {
    if (drop.from >= 0) {
      const int fd = ::open(path.c_str(), O_RDONLY);
      ASSERT_GE(fd, 0);
      ::fdatasync(fd);
      ::posix_fadvise(fd, drop.from, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
    std::unique_ptr<char[]> held;
    std::size_t size = 0;
    bool fromDisk = true;
    ASSERT_TRUE(PlatformFiles::readRegularFile(path.string(), held, size, fromDisk)) << drop.what;
    EXPECT_TRUE(std::string(held.get(), size) == text) << drop.what;
    if (drop.from < 0) {
      EXPECT_FALSE(fromDisk) << drop.what;
    }
  }
}

// Announcing a read opens nothing but a regular file: a named pipe with no
// writer, a folder and a missing file are passed over at once.
TEST_F(FileHandlerListing, AdviseReadSoonPassesOverAllButRegularFiles) {
  std::ofstream(folder / "soon.cpp") << "int x;\n";
  ASSERT_EQ(::mkfifo((folder / "pipe.cpp").c_str(), 0600), 0);
  for (const char* name : {"soon.cpp", "pipe.cpp", "sub.cpp", "missing.cpp"})
    PlatformFiles::adviseReadSoon((folder / name).string());
  std::unique_ptr<char[]> held;
  std::size_t size = 0;
  bool fromDisk = false;
  ASSERT_TRUE(PlatformFiles::readRegularFile((folder / "soon.cpp").string(), held, size, fromDisk));
  EXPECT_EQ(std::string(held.get(), size), "int x;\n");
}

// Offering huge pages keeps what a buffer holds, whatever its size and
// alignment, and the buffer stays writable.
TEST(PlatformFilesMemory, OfferHugePagesKeepsTheBytes) {
  const std::size_t megabyte = 1024 * 1024;
  const std::size_t sizes[] = {100, 2 * megabyte, 4 * megabyte + 1, 9 * megabyte + 17};
  for (std::size_t size : sizes) {
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    char* const start = buffer.get() + 1;
    for (std::size_t at = 0; at < size; ++at)
      start[at] = static_cast<char>(at * 131 % 251);
    PlatformFiles::offerHugePages(start, size);
    std::size_t differing = 0;
    for (std::size_t at = 0; at < size; ++at)
      differing += start[at] != static_cast<char>(at * 131 % 251);
    EXPECT_EQ(differing, 0u) << size;
    start[size - 1] = 'x';
    EXPECT_EQ(start[size - 1], 'x') << size;
  }
}

// One listing splits as the two wildcard listings do: links to folders are
// folders, a link that points nowhere is a file, the dots are folders.
TEST_F(FileHandlerListing, FolderSpecsAreTheFilesAndSubdirectoriesOfOneListing) {
  FileHandler fh;
  std::vector<std::string> files;
  std::vector<std::string> folders;
  fh.getFolderSpecs(folder.string(), files, folders);
  EXPECT_EQ(inFolder({"a.CPP", "b.cpp", "c.h", "dangling.cpp", "notes.txt", "_z.cpp"}), files);
  EXPECT_EQ(inFolder({".", "..", "linked.cpp", "other", "sub.cpp"}), folders);
  EXPECT_EQ(fh.getFileSpecs(folder.string(), "*"), files);
  EXPECT_EQ(fh.getSubDirectorySpecs(folder.string(), "*"), folders);
  EXPECT_FALSE(fh.anyListingFailed());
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
