// File.h: a handle on one file opened for reading or for writing, in text or
//   binary form.
//
// Module Operations: a text File is read and written line by line (getLine,
//   putLine); any File is read or written in blocks of bytes (getBlock,
//   putBlock). A line holds at most 254 characters; a longer one leaves the
//   stream failed until clear. Line operations on a binary File throw
//   "binary file". Operations that need the stream of the other direction do
//   nothing. The File owns its stream, so it is never copied.
// Build Process: part of the stylewarden_filesystem library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FILE_H
#define FILE_H

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class File {
public:
  enum direction { in, out };
  enum type { text, binary };

  File(const std::string& name, enum direction dir, enum type kind);
  File(const File& other) = delete;
  File& operator=(const File& other) = delete;
  ~File();

  std::string getLine();
  void putLine(const std::string& line);
  std::vector<char> getBlock();
  std::uint32_t& blockSize();
  void putBlock(std::vector<char> block);
  bool isGood();
  void flush();
  void clear();
  void close();

private:
  void takeCrLfLineEnd();

  // The data members share their names with the two enumerations, so the
  // enumerations are named with their elaborated form inside the class.
  std::string fileName;
  std::uint32_t blkSize;
  std::ifstream* pIn;
  std::ofstream* pOut;
  enum direction direction;
  enum type type;
};

#endif
