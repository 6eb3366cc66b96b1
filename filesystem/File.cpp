// File.cpp: line and block input and output on one owned file stream.
//
// Module Operations: getLine reads through a buffer of 255 characters with
//   the stream's own line reading, so a line gives at most 254 characters.
//   In text mode a CR LF pair is one line end even where the host's text
//   streams keep the CR: a CR that ends the line is dropped.
// Build Process: part of the stylewarden_filesystem library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "File.h"

#include <stdexcept>

static const std::uint32_t defaultBlockSize = 1024;
static const std::streamsize lineBufferSize = 255;
static const std::size_t longestLine = 254;

static std::ifstream* openForReading(const std::string& name, enum File::type kind) {
  std::ios::openmode mode = std::ios::in;
  if (kind == File::binary)
    mode |= std::ios::binary;
  return new std::ifstream(name, mode);
}

static std::ofstream* openForWriting(const std::string& name, enum File::type kind) {
  std::ios::openmode mode = std::ios::out | std::ios::trunc;
  if (kind == File::binary)
    mode |= std::ios::binary;
  return new std::ofstream(name, mode);
}

File::File(const std::string& name, enum direction dir, enum type kind)
    : fileName(name), blkSize(defaultBlockSize),
      pIn(dir == in ? openForReading(name, kind) : nullptr),
      pOut(dir == in ? nullptr : openForWriting(name, kind)), direction(dir), type(kind) {}

File::~File() {
  if (pOut != nullptr) {
    pOut->close();
    delete pOut;
  }
  if (pIn != nullptr) {
    pIn->close();
    delete pIn;
  }
}

std::string File::getLine() {
  if (type == binary)
    throw std::runtime_error("binary file");
  if (direction != in)
    return "";
  char buffer[lineBufferSize];
  pIn->getline(buffer, lineBufferSize);
  std::size_t stored = static_cast<std::size_t>(pIn->gcount());
  const bool endedAtLineEnd = pIn->good() && stored > 0;
  if (endedAtLineEnd)
    --stored;
  std::string line(buffer, stored);
  if (type == text && endedAtLineEnd && !line.empty() && line.back() == '\r')
    line.pop_back();
  else if (type == text && !endedAtLineEnd && stored == longestLine)
    takeCrLfLineEnd();
  return line;
}

// A line of exactly 254 characters ended by CR LF fills the buffer before
// getline reaches the CR, and the stream fails. Such a line is not too long:
// the CR LF pair is consumed and the stream is good again. Otherwise the
// stream is left failed, with nothing more consumed.
void File::takeCrLfLineEnd() {
  if (!pIn->fail() || pIn->eof() || pIn->bad())
    return;
  pIn->clear();
  if (pIn->peek() == '\r') {
    pIn->get();
    if (pIn->peek() == '\n') {
      pIn->get();
      return;
    }
    pIn->unget();
  }
  pIn->setstate(std::ios::failbit);
}

void File::putLine(const std::string& line) {
  if (type == binary)
    throw std::runtime_error("binary file");
  if (direction == in)
    return;
  for (char c : line)
    pOut->put(c);
  pOut->flush();
}

std::vector<char> File::getBlock() {
  std::vector<char> block;
  if (direction != in)
    return block;
  while (block.size() < blkSize) {
    const int c = pIn->get();
    if (!pIn->good())
      break;
    block.push_back(static_cast<char>(c));
  }
  return block;
}

std::uint32_t& File::blockSize() { return blkSize; }

void File::putBlock(std::vector<char> block) {
  if (direction == in || !pOut->good())
    return;
  for (char byte : block)
    pOut->put(byte);
}

bool File::isGood() {
  if (pIn != nullptr)
    return pIn->good();
  if (pOut != nullptr)
    return pOut->good();
  return false;
}

void File::flush() {
  if (pOut != nullptr)
    pOut->flush();
}

void File::clear() {
  if (pIn != nullptr)
    pIn->clear();
  if (pOut != nullptr)
    pOut->clear();
}

void File::close() {
  flush();
  if (pIn != nullptr)
    pIn->close();
  if (pOut != nullptr)
    pOut->close();
}

#ifdef TEST_FILE
#include <iostream>

int main() {
  File source("clean.cpp", File::in, File::text);
  std::cout << "\n  lines of clean.cpp:";
  while (source.isGood())
    std::cout << "\n  | " << source.getLine();
  File bytes("clean.cpp", File::in, File::binary);
  bytes.blockSize() = 100;
  std::cout << "\n  blocks of 100 bytes:";
  std::vector<char> block = bytes.getBlock();
  while (!block.empty()) {
    std::cout << " " << block.size();
    block = bytes.getBlock();
  }
  try {
    bytes.getLine();
  } catch (const std::exception& ex) {
    std::cout << "\n  getLine on a binary file: " << ex.what();
  }
  std::cout << "\n";
  return 0;
}
#endif
