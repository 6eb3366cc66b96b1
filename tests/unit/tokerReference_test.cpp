// Differential tests of Toker: every token, offset and count must equal
// those of the reference tokenizer (fuzz/referenceToker.h, the algorithm
// before the table-driven scanner) on real sources and on random bytes, in
// every setting the tokenizer has.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../../fuzz/referenceToker.h"
#include "tokenizer.h"

namespace {

using reference::TokerSetting;

// Both comment flags with both modes, and sets that put the quirky
// characters in and out of the single-character set: "/", quotes and "\"
// as single characters, no line end, letters, blanks and the NUL.
static std::vector<TokerSetting> allSettings() {
  const std::vector<std::string> sets = {",",      "/'\"\\", "{}\n",     ";\n*",
                                         " a\t",   "",       "()[]{};.", std::string("\0;{\n", 4)};
  std::vector<TokerSetting> settings;
  for (bool comments : {true, false}) {
    for (int mode : {0, 1})
      settings.push_back(TokerSetting{comments, mode, false, ""});
    for (const std::string& set : sets)
      settings.push_back(TokerSetting{comments, 0, true, set});
  }
  return settings;
}

static std::string describe(const TokerSetting& setting) {
  std::string shown = setting.comments ? "comments, " : "no comments, ";
  if (!setting.useSingleChars)
    return shown + "mode " + std::to_string(setting.mode);
  return shown + "set of " + std::to_string(setting.singleChars.size()) + " [" + setting.singleChars + "]";
}

static void expectSameTokens(const std::string& path, const std::vector<TokerSetting>& settings,
                             std::size_t reattachAfter) {
  for (const TokerSetting& setting : settings)
    ASSERT_EQ(reference::firstDifference<Toker>(path, setting, reattachAfter), "")
        << path << " (" << describe(setting) << ")";
}

static void store(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Our own sources, the fixtures and the corpus when it is there.
TEST(TokerReferenceTest, RealSourcesCutAlike) {
  const std::filesystem::path fixtures(FIXTURES_DIR);
  const std::vector<std::filesystem::path> roots = {fixtures, fixtures.parent_path().parent_path() / "scanning",
                                                    fixtures.parent_path().parent_path() / "rules",
                                                    fixtures.parent_path().parent_path().parent_path() / "shared" /
                                                        "corpus" / "tinyxml2"};
  const std::vector<TokerSetting> settings = allSettings();
  std::size_t files = 0;
  for (const std::filesystem::path& root : roots) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
      continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
      const std::string extension = entry.path().extension().string();
      std::error_code notFile;
      if ((extension != ".cpp" && extension != ".h") || !entry.is_regular_file(notFile))
        continue;
      ++files;
      expectSameTokens(entry.path().string(), settings, files % 3 == 0 ? 40 : static_cast<std::size_t>(-1));
    }
  }
  EXPECT_GT(files, 20u);
}

// Short inputs drawn mostly from the characters whose handling is quirky:
// backslashes before quotes and comment openers, CR LF and lone CRs, NULs,
// unterminated comments and literals, braces, and any byte now and then.
TEST(TokerReferenceTest, RandomBytesCutAlike) {
  // Named for the process: suites of several build trees may run at once.
  const std::string path =
      ::testing::TempDir() + "toker_reference_random_" + std::to_string(::getpid()) + ".cpp";
  const std::string alphabet = std::string("//**\\\\''\"\"\n\n\r {}#;ab_1<>!=.,\t") + std::string(1, '\0');
  std::mt19937 random(20261220);
  const std::vector<TokerSetting> settings = allSettings();
  for (int round = 0; round < 1500; ++round) {
    const std::size_t length = random() % 48;
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i)
      bytes += random() % 16 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    store(path, bytes);
    expectSameTokens(path, settings, random() % 6);
    if (HasFatalFailure())
      return;
  }
  std::remove(path.c_str());
}

}  // namespace
