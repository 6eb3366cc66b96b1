/*
 * Checks command line parsing and the small helpers for file lists and include lines. The parsing
 * test is a table: each row is turned into an argument vector, run through a new handler with
 * standard output captured, and compared with the expected flags, folders and message. The helper
 * tests call free functions and compare their results or printed text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CmdLineHandler.h"
#include "testRules.h"

namespace {

struct CommandCase {
  std::vector<std::string> arguments;  // after the program path
  bool found;
  bool isRules;
  bool isAnnotate;
  std::string rulesFolder;
  std::string annotateFolder;
  std::string output;
};

const std::string switchMessage = "\nCANNOT RECOGNIZE BETWEEN CORRECT SWITCH\n";

TEST(CmdLineHandler, RecognisesExactlyOneSwitchWithTheElementAfterIt) {
  // With any count of arguments but two, nothing is found and nothing is printed; the message
  // needs two arguments without a recognized switch in first place. A switch in first place takes
  // the next element as its folder, even one that looks like a switch. Matching is case-sensitive.
  const std::vector<CommandCase> cases = {
      {{}, false, false, false, "", "", ""},
      {{"-Rules"}, false, false, false, "", "", ""},
      {{"-Rules", "a", "b"}, false, false, false, "", "", ""},
      {{"-Rules", "src"}, true, true, false, "src", "", ""},
      {{"-Annotate", "src"}, true, false, true, "", "src", ""},
      {{"-rules", "src"}, false, false, false, "", "", switchMessage},
      {{"/Rules", "src"}, false, false, false, "", "", switchMessage},
      {{"src", "-Annotate"}, false, false, true, "", "", switchMessage},
      {{"-Rules", "-Annotate"}, true, true, false, "-Annotate", "", ""},
      {{"-Annotate", "-Rules"}, true, false, true, "", "-Rules", ""},
  };
  for (const CommandCase& c : cases) {
    std::vector<std::string> storage = {"stylewarden"};
    storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
    // The pointers refer to the strings in storage, so storage must be complete before they are
    // taken: a later insertion could move the strings and leave them dangling.
    std::vector<char*> argv;
    for (std::string& s : storage)
      argv.push_back(&s[0]);
    CmdLineHandler handler;
    testing::internal::CaptureStdout();
    bool found = handler.procCmdArg(static_cast<int>(argv.size()), argv.data());
    std::string output = testing::internal::GetCapturedStdout();
    std::string label = testing::PrintToString(c.arguments);
    EXPECT_EQ(c.found, found) << label;
    EXPECT_EQ(c.isRules, handler.getIsRules()) << label;
    EXPECT_EQ(c.isAnnotate, handler.getIsAnnotate()) << label;
    EXPECT_EQ(c.rulesFolder, handler.getFileGivenForRules()) << label;
    EXPECT_EQ(c.annotateFolder, handler.getFilePathToAnnotate()) << label;
    EXPECT_EQ(c.output, output) << label;
  }
}

TEST(RuleCheckHelpers, MergeKeepsBothListsInOrderWithDuplicates) {
  std::vector<std::string> first = {"b.cpp", "a.cpp"};
  std::vector<std::string> second = {"a.cpp", "x.h"};
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_EQ((std::vector<std::string>{"b.cpp", "a.cpp", "a.cpp", "x.h"}), mergeFiles(first, second));
}

TEST(RuleCheckHelpers, IncludedFileSpec) {
  struct IncludeCase {
    std::string line;
    int quoted;
    std::string expected;
  };
  // A nonzero second field asks for the quoted form, 0 for angle brackets. The bracket form runs
  // from the first "<" to the last ">", so a trailing comment holding brackets is drawn in. A
  // missing closing quote still yields the rest of the line, whereas a missing ">" yields nothing.
  const std::vector<IncludeCase> cases = {
      {"#include \"semiexp.h\"", 1, "semiexp.h"},
      {"#include <vector>", 0, "vector"},
      {"#include <sys/stat.h> // <x>", 0, "sys/stat.h> // <x"},
      {"#include \"open", 1, "open"},
      {"#include <vector", 0, ""},
      {"#include vector>", 0, ""},
      {"#include > <", 0, ""},
      {"#include <vector>", 1, ""},
  };
  for (const IncludeCase& c : cases)
    EXPECT_EQ(c.expected, getIncludedFileSpec(c.line, c.quoted)) << c.line;
}

TEST(RuleCheckHelpers, ShowPrintsBareNamesAndShowPathsWholePaths) {
  std::vector<std::string> files = {"/a/b/x.cpp", "/c/y.h"};
  std::string prefix = "file: ";
  testing::internal::CaptureStdout();
  show(files, prefix);
  showPaths(files, prefix);
  // Each entry begins with its line end, so the output has none after the last.
  EXPECT_EQ("\n  file: x.cpp\n  file: y.h\n  file: /a/b/x.cpp\n  file: /c/y.h",
            testing::internal::GetCapturedStdout());
}

}  // namespace
