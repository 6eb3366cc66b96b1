// Unit tests of File: line and block input and output, open failures and
// the stream state, line limits and CR LF line ends, wrong-direction calls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "File.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a folder of its own, named from the process id and the test name, so test
// programs running at the same time do not meet in one place.
class FileTest : public testing::Test {
protected:
  void SetUp() override {
    const std::string testName = testing::UnitTest::GetInstance()->current_test_info()->name();
    folder = fs::temp_directory_path() /
             ("stylewarden-file-" + std::to_string(::getpid()) + "-" + testName);
    // Clears what an earlier run with the same process id may have left when it ended before
    // TearDown.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string pathOf(const std::string& name) { return (folder / name).string(); }

  // Binary mode keeps CR LF as given. The temporary stream is closed at the end of its statement,
  // so the bytes are in the file before the path is returned, and a call can stand directly as the
  // argument of a File constructor.
  std::string write(const std::string& name, const std::string& bytes) {
    std::ofstream(pathOf(name), std::ios::binary) << bytes;
    return pathOf(name);
  }

  // Reads through a second stream, so it sees what a File that is still open has flushed, not what
  // it holds in its buffer. A missing file reads as "", the same as an empty one.
  std::string read(const std::string& name) {
    std::ifstream in(pathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path folder;
};

// Every getLine result while the file reports good, the one that ends it included.
std::vector<std::string> linesOf(File& file) {
  std::vector<std::string> lines;
  // The state is asked before each read, so the read that ends the stream still adds its result:
  // "ab\ncd" gives "ab", "cd", while a final line end adds one more "". A File that is not good
  // from the start gives no lines.
  while (file.isGood())
    lines.push_back(file.getLine());
  return lines;
}

// As 7 and 256 have no common factor, any 256 bytes in a row hold every byte value once, zero, CR
// and LF among them. A block call that translated line ends or stopped at a zero byte would change
// the result.
std::string binaryText(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i)
    bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

// Tries getLine or putLine and turns the outcome into text, so one comparison tells a missing
// exception from one with the wrong message.
std::string exceptionText(File& file, bool reading) {
  try {
    if (reading)
      file.getLine();
    else
      file.putLine("abc");
  } catch (const std::exception& ex) {
    return ex.what();
  }
  return "no exception";
}

TEST_F(FileTest, PutLineWritesTheCharactersOnlyAndFlushes) {
  File file(pathOf("out.txt"), File::out, File::text);
  ASSERT_TRUE(file.isGood());
  file.putLine("abc");
  file.putLine("abc");
  // The File is still open here, so these bytes are visible only because putLine flushed them. Two
  // calls give "abcabc", with no line end added.
  EXPECT_EQ(read("out.txt"), "abcabc");
  file.putLine("\nx\r\n");
  EXPECT_EQ(read("out.txt"), "abcabc\nx\r\n");
  EXPECT_TRUE(file.isGood());
}

TEST_F(FileTest, OpeningForWritingEmptiesTheFile) {
  for (enum File::type kind : {File::text, File::binary}) {
    // The old content is written anew for each type; otherwise the second pass would start from a
    // file already emptied by the first.
    write("old.txt", "old content\n");
    File file(pathOf("old.txt"), File::out, kind);
    EXPECT_TRUE(file.isGood());
    EXPECT_EQ(read("old.txt"), "") << "type " << kind;
  }
}

TEST_F(FileTest, BlocksHoldAtMostTheBlockSize) {
  struct BlockCase {
    std::size_t fileSize;
    std::uint32_t blockSize;
    std::vector<std::size_t> sizes;
  };
  // The sizes list one result per getBlock call, up to the empty block at the end. 2500 bytes in
  // blocks of 1024 give 1024, 1024 and 2500 - 2048 = 452, then 0; a file of exactly 1024 bytes
  // also needs a second, empty read.
  const std::vector<BlockCase> cases = {
      {2500, 1024, {1024, 1024, 452, 0}},
      {25, 10, {10, 10, 5, 0}},
      {1024, 1024, {1024, 0}},
      {1, 1024, {1, 0}},
      {0, 1024, {0}},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE("file of " + std::to_string(c.fileSize) + " bytes, blocks of " +
                 std::to_string(c.blockSize));
    const std::string bytes = binaryText(c.fileSize);
    File file(write("data.bin", bytes), File::in, File::binary);
    EXPECT_EQ(file.blockSize(), 1024u);
    // blockSize() gives a reference, so the assignment changes the File itself; it has to come
    // before the first getBlock to count for all blocks.
    file.blockSize() = c.blockSize;
    std::vector<std::size_t> sizes;
    std::string joined;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      std::vector<char> block = file.getBlock();
      sizes.push_back(block.size());
      joined.append(block.begin(), block.end());
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(joined, bytes);
    EXPECT_FALSE(file.isGood());
  }
}

TEST_F(FileTest, PutBlockWritesEveryByteAndCloseFlushesIt) {
  const std::string bytes = binaryText(3000);
  File file(pathOf("out.bin"), File::out, File::binary);
  file.putBlock(std::vector<char>(bytes.begin(), bytes.begin() + 1000));
  // An empty block between the two parts must add nothing and leave the stream good.
  file.putBlock(std::vector<char>());
  file.putBlock(std::vector<char>(bytes.begin() + 1000, bytes.end()));
  EXPECT_TRUE(file.isGood());
  // The bytes are compared only after close, because putBlock, unlike putLine, is not expected to
  // flush.
  file.close();
  EXPECT_EQ(read("out.bin"), bytes);
}

TEST_F(FileTest, FailedOpenIsNotGoodUntilClearAndAgainAfterTheNextFailure) {
  File input(pathOf("missing.txt"), File::in, File::text);
  EXPECT_FALSE(input.isGood());
  EXPECT_EQ(input.getLine(), "");
  EXPECT_TRUE(input.getBlock().empty());
  // clear resets the state but opens nothing: the File reports good until the next read fails
  // again, once shown with getLine and once with getBlock.
  input.clear();
  EXPECT_TRUE(input.isGood());
  EXPECT_EQ(input.getLine(), "");
  EXPECT_FALSE(input.isGood());
  input.clear();
  EXPECT_TRUE(input.isGood());
  EXPECT_TRUE(input.getBlock().empty());
  EXPECT_FALSE(input.isGood());

  const std::string unwritable = pathOf("no-such-folder/out.bin");
  File output(unwritable, File::out, File::binary);
  EXPECT_FALSE(output.isGood());
  output.putBlock(std::vector<char>(3, 'x'));
  output.flush();
  output.clear();
  EXPECT_TRUE(output.isGood());
  // After clear the same calls do reach the stream and fail. The state is checked after flush, so
  // either call may be the one that notices.
  output.putBlock(std::vector<char>(3, 'x'));
  output.flush();
  EXPECT_FALSE(output.isGood());
  EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(FileTest, LineOperationsOnABinaryFileThrowAndLeaveTheStreamAlone) {
  const std::string bytes = "ab\ncd\n";
  File input(write("in.bin", bytes), File::in, File::binary);
  EXPECT_EQ(exceptionText(input, true), "binary file");
  EXPECT_TRUE(input.isGood());
  // The block starts at the first byte, which shows that getLine threw before taking anything from
  // the stream.
  std::vector<char> block = input.getBlock();
  EXPECT_EQ(std::string(block.begin(), block.end()), bytes);

  File output(pathOf("out.bin"), File::out, File::binary);
  EXPECT_EQ(exceptionText(output, false), "binary file");
  EXPECT_TRUE(output.isGood());
  output.putBlock(std::vector<char>(bytes.begin(), bytes.end()));
  output.close();
  EXPECT_EQ(read("out.bin"), bytes);

  // The type decides before the direction does.
  File wrongWay(pathOf("other.bin"), File::out, File::binary);
  EXPECT_EQ(exceptionText(wrongWay, true), "binary file");
}

TEST_F(FileTest, TextLinesEndAtLfOrCrLfAndOnlyTheEndingCrIsDropped) {
  struct LineCase {
    std::string content;
    std::vector<std::string> lines;
  };
  const std::string x253(253, 'x');
  const std::string x254(254, 'x');
  // The last expected line is the one that ends the stream: "" after a final LF, else the
  // unterminated rest. "ab\r\r\n" loses one CR only, and a CR with no LF behind it stays. The text
  // with a zero byte passes its length, 4, as the literal would otherwise end at the zero. 254
  // characters plus CR LF still fit in one line, so the dropped CR does not count towards the
  // limit.
  const std::vector<LineCase> cases = {
      {"ab\r\ncd\r\n", {"ab", "cd", ""}},
      {"ab\ncd", {"ab", "cd"}},
      {"ab\r\n\r\n\ncd\r\n", {"ab", "", "", "cd", ""}},
      {"a\rb\r\n", {"a\rb", ""}},
      {"ab\r\r\n", {"ab\r", ""}},
      {"ab\r", {"ab\r"}},
      {"\r", {"\r"}},
      {"", {""}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3), ""}},
      {x253 + "\r\nz", {x253, "z"}},
      {x254 + "\r\nz", {x254, "z"}},
      {x254 + "\nz", {x254, "z"}},
      {x254, {x254}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE("content of " + std::to_string(c.content.size()) + " bytes: " +
                 c.content.substr(0, 20));
    File file(write("lines.txt", c.content), File::in, File::text);
    EXPECT_EQ(linesOf(file), c.lines);
  }
}

TEST_F(FileTest, LongLineGivesItsFirst254CharactersAndTheRestAfterClear) {
  // head is the line up to its CR LF, rest is what must follow its first 254 characters: 254 + 46
  // = 300 characters leave 46. A CR in place 255 counts as part of the line unless LF follows it
  // directly.
  struct LongLineCase {
    std::string head;
    std::string rest;
  };
  const std::string x254(254, 'x');
  const std::vector<LongLineCase> cases = {
      {x254 + std::string(46, 'y'), std::string(46, 'y')},
      {x254 + "y", "y"},
      {x254 + "y\r", "y\r"},
      {x254 + "\rab", "\rab"},
      {x254 + "\r\r", "\r\r"},
  };
  for (const LongLineCase& c : cases) {
    SCOPED_TRACE("line of " + std::to_string(c.head.size()) + " characters");
    File file(write("long.txt", c.head + "\r\nend\n"), File::in, File::text);
    EXPECT_EQ(file.getLine(), x254);
    EXPECT_FALSE(file.isGood());
    // A read while the File is not good gives "" and consumes nothing; the full rest still arrives
    // after clear.
    EXPECT_EQ(file.getLine(), "");
    EXPECT_FALSE(file.isGood());
    file.clear();
    EXPECT_TRUE(file.isGood());
    EXPECT_EQ(file.getLine(), c.rest);
    EXPECT_TRUE(file.isGood());
    EXPECT_EQ(file.getLine(), "end");
  }
}

TEST_F(FileTest, CallsNeedingTheOtherDirectionDoNothing) {
  File output(pathOf("out.txt"), File::out, File::text);
  // On a text file the wrong direction gives an empty result and leaves the state good, where a
  // binary file would make getLine throw.
  EXPECT_EQ(output.getLine(), "");
  EXPECT_TRUE(output.getBlock().empty());
  EXPECT_TRUE(output.isGood());
  output.putLine("still writes");
  EXPECT_EQ(read("out.txt"), "still writes");

  write("in.txt", "first\nsecond\n");
  File input(pathOf("in.txt"), File::in, File::text);
  input.putLine("lost");
  input.putBlock(std::vector<char>(3, 'z'));
  input.flush();
  EXPECT_TRUE(input.isGood());
  EXPECT_EQ(input.getLine(), "first");
  input.close();
  EXPECT_EQ(read("in.txt"), "first\nsecond\n");

  File binaryInput(pathOf("in.txt"), File::in, File::binary);
  binaryInput.putBlock(std::vector<char>(3, 'z'));
  EXPECT_TRUE(binaryInput.isGood());
  EXPECT_EQ(read("in.txt"), "first\nsecond\n");
}

}  // namespace
