// Unit tests of the URIs a SARIF log gives checked files: relative to the
// source root under it, an absolute file:// URI anywhere else, the paths
// made normal on their text and percent-encoded.
#include <gtest/gtest.h>

#include <string>

#include "ArtifactUris.h"

namespace {

struct UriCase {
  const char* root;
  const char* path;
  const char* uri;
  bool underRoot;
};

TEST(ArtifactUrisTest, RelativeUnderTheRootAbsoluteElsewhere) {
  const UriCase cases[] = {
      {"/work", "src/a.cpp", "src/a.cpp", true},
      {"/work", "./src/./a.cpp", "src/a.cpp", true},
      {"/work", "/work/src//a.cpp", "src/a.cpp", true},
      {"/work/", "src/a.cpp", "src/a.cpp", true},
      {"/work/src", "src/sub/../a.cpp", "a.cpp", true},
      // Beside the root, above it, through "..": absolute.
      {"/work/src", "src2/a.cpp", "file:///work/src2/a.cpp", false},
      {"/work/src", "../x.cpp", "file:///x.cpp", false},
      {"/work/src", "/elsewhere/b.h", "file:///elsewhere/b.h", false},
      // A leading "//" names no host.
      {"/work/src", "//srv/x.cpp", "file:///srv/x.cpp", false},
      {"/work", "//work/src/a.cpp", "src/a.cpp", true},
      // No root: every file absolute.
      {"", "src/a.cpp", "file:///work/src/a.cpp", false},
      {"/", "src/a.cpp", "work/src/a.cpp", true},
      // Everything but the unreserved bytes and "/" is encoded; a colon too,
      // which would otherwise read as a scheme.
      {"/work", "a b#1%?.cpp", "a%20b%231%25%3F.cpp", true},
      {"/work", "a:b.h", "a%3Ab.h", true},
      {"/work", "caf\xC3\xA9.h", "caf%C3%A9.h", true},
      {"/work", "bad\xFF.h", "bad%FF.h", true},
      {"/w rk", "/w rk/x.h", "x.h", true},
  };
  for (const UriCase& c : cases) {
    SCOPED_TRACE(std::string(c.root) + " + " + c.path);
    const ArtifactUris uris(c.root, "/work");
    bool underRoot = !c.underRoot;
    EXPECT_EQ(uris.uriOf(c.path, underRoot), c.uri);
    EXPECT_EQ(underRoot, c.underRoot);
  }
}

TEST(ArtifactUrisTest, TheRootIsAFileUriEndingInASeparator) {
  EXPECT_EQ(ArtifactUris("/work/src", "/work").rootUri(), "file:///work/src/");
  EXPECT_EQ(ArtifactUris("/work/src/", "/work").rootUri(), "file:///work/src/");
  EXPECT_EQ(ArtifactUris("/", "/work").rootUri(), "file:///");
  EXPECT_EQ(ArtifactUris("/my src/%", "/work").rootUri(), "file:///my%20src/%25/");
  EXPECT_TRUE(ArtifactUris("/", "/work").hasRoot());
  EXPECT_FALSE(ArtifactUris("", "/work").hasRoot());
}

}  // namespace
