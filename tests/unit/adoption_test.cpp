// Unit tests of what adopting the gate reads: a finding's identity and its
// escaping, exclusion globs against paths, the added lines of a diff, and
// paths made relative to a folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChangedLines.h"
#include "ExcludeGlob.h"
#include "InputError.h"
#include "findingIdentity.h"
#include "platformFiles.h"
#include "relativePath.h"

namespace {

// Spaces, tabs and line ends count alike: a run of them becomes one space and those at either end
// go, so an entry of blanks alone becomes empty.
TEST(FindingIdentityTest, BlanksOfAnEntryMakeNoDifference) {
  EXPECT_EQ(normalizedEntry("  Tally ( int start )\n\t{  "), "Tally ( int start ) {");
  EXPECT_EQ(normalizedEntry("int\r\ng = 0 ;"), "int g = 0 ;");
  EXPECT_EQ(normalizedEntry(""), "");
  EXPECT_EQ(normalizedEntry(" \t\n"), "");
}

// Every byte comes back as it was, whatever the path or entry holds.
TEST(FindingIdentityTest, EscapingIsUndoneExactly) {
  // The explicit length 8 keeps the bytes after the embedded NUL; built from the literal alone,
  // the string would end at "nul".
  const std::vector<std::string> texts = { "src/a.cpp", "a\tb\nc\rd\\e", std::string("nul\0byte", 8), "\x7f\x01\xff\xe9" };
  for (const std::string& text : texts) {
    const std::string escaped = escapedField(text);
    // A raw tab or line end would break the identity line, whose fields are separated by tabs.
    EXPECT_EQ(escaped.find('\t'), std::string::npos);
    EXPECT_EQ(escaped.find('\n'), std::string::npos);
    std::string back;
    ASSERT_TRUE(unescapeField(escaped, back)) << escaped;
    EXPECT_EQ(back, text);
  }
  // Malformed escapes are refused: an unknown letter, a \x with one hex digit instead of two, and
  // a backslash with nothing after it.
  std::string back;
  EXPECT_FALSE(unescapeField("a\\q", back));
  EXPECT_FALSE(unescapeField("a\\x4", back));
  EXPECT_FALSE(unescapeField("a\\", back));
  EXPECT_EQ(identityLine("s/a b.cpp", "global-data", "int g = 0 ;", 2), "s/a b.cpp\tglobal-data\tint g = 0 ;\t2");
}

// One glob, the folder it is anchored to, a path, and the answers expected from matchesWalked and
// matchesGiven.
struct GlobCase {
  const char* glob;
  const char* folder;
  const char* path;
  bool walked;
  bool given;
};

TEST(ExcludeGlobTest, MatchesThePathAndEveryTrailingPart) {
  const GlobCase cases[] = {
      { "third_party", "/p", "/p/third_party", true, true },
      { "third_party", "/p", "/p/src/third_party", true, true },
      { "third_party", "/p", "/p/src/third_party/x.cpp", false, true },
      { "third_party/**", "/p", "/p/src/third_party", true, true },
      { "third_party/**", "/p", "/p/src/third_party/x/y.cpp", true, true },
      { "third_party", "/p", "/p/src/third_party_x", false, false },
      { "src/gen", "/p", "/p/src/gen", true, true },
      { "src/gen", "/p/src", "/p/src/gen", false, false },
      { "*.inl", "/p", "/p/a/b.INL", true, true },
      { "b?.h", "/p", "/p/b1.h", true, true },
  };
  for (const GlobCase& c : cases) {
    const ExcludeGlob glob(c.glob, c.folder);
    // No glob in the table matches "shown", so a match here must come from the full path.
    EXPECT_EQ(glob.matchesWalked(c.path, "shown"), c.walked) << c.glob << " " << c.path;
    EXPECT_EQ(glob.matchesGiven(c.path, "shown"), c.given) << c.glob << " " << c.path;
  }
  // Without a folder, the path as printed: the root as given and below it.
  const ExcludeGlob commandLine("test/googletest", "");
  EXPECT_TRUE(commandLine.matchesWalked("/abs", "./test/googletest"));
  EXPECT_TRUE(commandLine.matchesGiven("/abs", "./test/googletest/src/a.cc"));
  EXPECT_FALSE(commandLine.matchesWalked("/abs", "./test/googletest/src/a.cc"));
}

TEST(ChangedLinesTest, AddedLinesOfEveryKindOfHunk) {
  ChangedLines changed;
  changed.readText("diff --git a/x.cpp b/x.cpp\nindex 1..2 100644\n--- a/x.cpp\n+++ b/x.cpp\n"
                   "@@ -1,4 +1,4 @@ int f() {\n int a;\n-int b;\n+int c;\n+int d;\n--- a removed line\n int e;\n"
                   "\\ No newline at end of file\n"
                   "--- a/gone.cpp\n+++ /dev/null\n@@ -1 +0,0 @@\n-int z;\n"
                   "--- /dev/null\n+++ \"b/sp\\303\\251cial\\tname.cpp\"\n@@ -0,0 +1 @@\n+int y;\n",
                   "demo.diff");
  // The deleted file has /dev/null as its new side and is not counted.
  EXPECT_EQ(changed.fileCount(), 2u);
  const FileChanges* x = changed.changesOf(PlatformFiles::fullPathName("x.cpp"));
  ASSERT_NE(x, nullptr);
  EXPECT_FALSE(x->added);
  std::vector<int> lines;
  for (int line = 0; line <= 6; ++line)
    if (x->holds(line))
      lines.push_back(line);
  EXPECT_EQ(lines, std::vector<int>({ 2, 3 }));
  // The quoted name's octal escapes \303\251 are the bytes C3 A9. The literal is split after \xa9
  // because the "c" that follows is a hex digit and would extend the escape.
  const FileChanges* special = changed.changesOf(PlatformFiles::fullPathName("sp\xc3\xa9" "cial\tname.cpp"));
  ASSERT_NE(special, nullptr);
  EXPECT_TRUE(special->added);
  EXPECT_EQ(changed.changesOf(PlatformFiles::fullPathName("gone.cpp")), nullptr);
}

TEST(ChangedLinesTest, AHunkThatIsNoneFailsWithItsLine) {
  // The first header lacks its closing "@@" and the second has a letter for a number. The third
  // promises two old lines, but after "-x" and "+y" one is still due, and "z" carries no diff
  // marker.
  const char* const bad[] = { "@@ -1 +1\n", "@@ -a +1 @@\n", "--- a/x\n+++ b/x\n@@ -1,2 +1 @@\n-x\n+y\nz\n" };
  for (const char* text : bad) {
    ChangedLines changed;
    EXPECT_THROW(changed.readText(text, "d"), InputError) << text;
  }
}

TEST(RelativePathTest, FromTheFolderToThePath) {
  EXPECT_EQ(relativePath("/w/src/a.cpp", "/w"), "src/a.cpp");
  EXPECT_EQ(relativePath("/w/src/a.cpp", "/w/base"), "../src/a.cpp");
  EXPECT_EQ(relativePath("/a.cpp", "/"), "a.cpp");
  EXPECT_EQ(relativePath("/w", "/w"), ".");
  // Folders are compared as whole names: "/w/a" is a textual prefix of "/w/ab/c" but not a parent
  // of it.
  EXPECT_EQ(relativePath("/w/ab/c", "/w/a"), "../ab/c");
}

}  // namespace
