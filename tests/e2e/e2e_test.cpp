// End-to-end tests: the built stylewarden on every fixture folder.
//
// A fixture is a folder of tests/fixtures holding:
//   args          the command-line arguments, one per line ("@ROOT@" stands
//                 for the absolute path of the working copy)
//   tree/         copied (links kept as links) into a fresh working folder,
//                 from which the binary runs
//   cwd           optional: the subfolder of the working folder to run in
//                 (made if missing), so that ../Quillbrook lands inside it
//   expected.txt  its standard output, byte for byte, with "@ROOT@" for the
//                 working folder's absolute path
//   status        its exit status
//   expected-tree/ optional: every folder in it must hold exactly the same
//                 files, byte for byte, in the working folder after the run
//                 ("@ROOT@" again for the working folder's absolute path);
//                 a symbolic link in it must be one there, to the same target
//   absent        optional: paths, one per line, relative to the working
//                 folder, that must not exist after the run
//   args.<name>   optional: more spellings of the command line; each runs in
//                 a fresh working folder and must give the same outcome
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const rootMark = "@ROOT@";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty())
    return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> readArguments(const fs::path& file, const std::string& root) {
  std::vector<std::string> arguments;
  std::istringstream lines(readFile(file));
  std::string line;
  while (std::getline(lines, line))
    arguments.push_back(replaceAll(line, rootMark, root));
  return arguments;
}

struct Outcome {
  std::string output;
  int status;
};

Outcome run(const std::vector<std::string>& arguments, const fs::path& workingFolder) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    return {"pipe failed", -1};
  pid_t child = fork();
  if (child == 0) {
    if (chdir(workingFolder.c_str()) != 0)
      _exit(126);
    dup2(pipeEnds[1], STDOUT_FILENO);
    int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    close(pipeEnds[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(STYLEWARDEN_BINARY));
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(STYLEWARDEN_BINARY, argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  Outcome outcome{"", -1};
  char buffer[65536];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    outcome.output.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int waitStatus = 0;
  waitpid(child, &waitStatus, 0);
  outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  return outcome;
}

std::vector<std::string> sortedFileNames(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::is_directory(folder))
    return names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (!entry.is_directory())
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Compares each folder of expected with the same folder under actual: the
// same file names, the same bytes and the same links, nothing missing and
// nothing extra.
void expectSameFolders(const fs::path& expected, const fs::path& actual, const std::string& root) {
  std::vector<fs::path> folders{expected};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(expected))
    if (entry.is_directory())
      folders.push_back(entry.path());
  for (const fs::path& folder : folders) {
    const fs::path relative = fs::relative(folder, expected);
    const fs::path written = actual / relative;
    EXPECT_EQ(sortedFileNames(folder), sortedFileNames(written)) << "files of " << relative;
    for (const std::string& name : sortedFileNames(folder)) {
      if (fs::is_symlink(folder / name)) {
        const fs::path target = fs::is_symlink(written / name) ? fs::read_symlink(written / name) : fs::path();
        EXPECT_EQ(fs::read_symlink(folder / name), target) << "link " << relative / name;
      } else if (fs::is_regular_file(written / name)) {
        EXPECT_EQ(readFile(folder / name), replaceAll(readFile(written / name), root, rootMark))
            << "content of " << relative / name;
      }
    }
  }
}

std::vector<std::string> fixtureNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(FIXTURES_DIR))
    if (fs::exists(entry.path() / "args"))
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// "args" first, then every "args.<name>" of the fixture in name order.
std::vector<std::string> argumentFiles(const fs::path& fixture) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(fixture)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("args.", 0) == 0)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.insert(names.begin(), "args");
  return names;
}

void checkRun(const fs::path& fixture, const std::string& argumentFile) {
  SCOPED_TRACE(argumentFile);
  const fs::path work = fs::temp_directory_path() /
                        ("stylewarden-e2e-" + fixture.filename().string() + "-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  if (fs::exists(fixture / "tree"))
    fs::copy(fixture / "tree", work, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  const std::string root = fs::canonical(work).string();

  fs::path runFolder = work;
  if (fs::exists(fixture / "cwd")) {
    std::string sub = readFile(fixture / "cwd");
    sub.erase(std::remove(sub.begin(), sub.end(), '\n'), sub.end());
    runFolder = work / sub;
    fs::create_directories(runFolder);
  }

  Outcome outcome = run(readArguments(fixture / argumentFile, root), runFolder);

  EXPECT_EQ(readFile(fixture / "expected.txt"), replaceAll(outcome.output, root, rootMark));
  EXPECT_EQ(std::stoi(readFile(fixture / "status")), outcome.status);
  if (fs::exists(fixture / "expected-tree"))
    expectSameFolders(fixture / "expected-tree", work, root);
  if (fs::exists(fixture / "absent")) {
    for (const std::string& path : readArguments(fixture / "absent", root)) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(work / path))) << path << " exists";
    }
  }
  fs::remove_all(work);
}

class Fixture : public testing::TestWithParam<std::string> {};

TEST_P(Fixture, OutputAndStatusMatch) {
  const fs::path fixture = fs::path(FIXTURES_DIR) / GetParam();
  for (const std::string& argumentFile : argumentFiles(fixture))
    checkRun(fixture, argumentFile);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Fixture, testing::ValuesIn(fixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
    ++count;
  return count;
}

// The report on tinyxml2 (the corpus_tinyxml2 fixture, compared byte for byte
// above). When classes were paired by name, its export macro TINYXML2_LIB
// named every class alike: the report held 87 "Virtual Overloaded" lines and
// 8 destructor entries. Told apart by body, 12 and 2 remained. The two
// classes left (MemPoolT, XMLDocument) derive from MemPool and XMLNode, which
// have virtual destructors: no entry remains. XMLPrinter's body no longer
// ends at the "}" of a member whose head a comment cut off, so its four
// virtual Visit overloads add 6 lines: 18, all real.
TEST(CorpusReport, Tinyxml2OverloadLines87To18DestructorEntries8To0) {
  const std::string report = readFile(fs::path(FIXTURES_DIR) / "corpus_tinyxml2" / "expected.txt");
  EXPECT_EQ(18u, occurrences(report, "\n\tVirtual Overloaded Function Found in Class: \""));
  EXPECT_EQ(0u, occurrences(report, "{....}"));
}

}  // namespace
