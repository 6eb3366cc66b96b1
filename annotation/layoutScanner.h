// layoutScanner.h: reads the code tokens of a C++ source from its raw bytes.
//
// Module Operations: layoutScanner(text).scan() returns every identifier,
//   number, literal and punctuator of the code with its byte offset.
//   Comments, blanks, line splices and whole preprocessor directives (with
//   their continued lines) are passed over; directiveSpans() then holds
//   where each directive's text stands. scanDirectives() finds such spans
//   fast, by their "#" alone, without reading the code: it gives every one
//   that scan finds, and lines of a block comment or a raw string that look
//   like a directive besides. branchStarts() gives the offsets of the
//   directives that start another branch of a conditional (#else, #elif,
//   #elifdef, #elifndef). Literals come out whole: string and
//   character literals with encoding prefixes, raw strings and their
//   suffixes; a digit separator stays inside its number. A digraph is one
//   punctuator, spelled as written. One scan per object: it hands its
//   result over, each token a view of text. scanSome reads the code in
//   pieces instead: each call adds the next count tokens at most to piece,
//   none at the end. state() tells where the next piece starts; a scanner that
//   resume()s there reads it again, and keeps no directive spans (the
//   first reading found them).
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef LAYOUTSCANNER_H
#define LAYOUTSCANNER_H

#include <cstddef>
#include <string>
#include <vector>

#include "layoutToken.h"

// Where a scan stands: enough to go on from there.
struct layoutScanState {
  std::size_t pos;
  bool atLineStart;
};

class layoutScanner {
public:
  explicit layoutScanner(const std::string& text);
  std::vector<layoutToken> scan();
  void scanSome(std::size_t count, std::vector<layoutToken>& piece);
  layoutScanState state() const;
  void resume(const layoutScanState& from);
  std::vector<layoutSpan> scanDirectives();
  const std::vector<layoutSpan>& directiveSpans() const;
  std::vector<std::size_t> branchStarts() const;

private:
  void run(std::size_t count);
  char at(std::size_t pos) const;
  std::size_t lineEndLength(std::size_t pos) const;
  std::size_t spliceLength(std::size_t pos) const;
  bool skipBlankOrComment();
  void skipDirective();
  bool opensLine(std::size_t where) const;
  std::size_t literalEnd(std::size_t pos) const;
  std::size_t quotedEnd(std::size_t pos) const;
  std::size_t rawStringEnd(std::size_t pos) const;
  std::size_t suffixEnd(std::size_t pos) const;
  std::size_t identifierEnd(std::size_t pos) const;
  std::size_t numberEnd(std::size_t pos) const;
  std::size_t punctuatorEnd(std::size_t pos) const;
  void addToken(layoutTokenKind kind, std::size_t end);
  void addWordOrPrefixedLiteral();

  const std::string& text;
  std::size_t pos;
  bool atLineStart;
  bool resumed;
  std::vector<layoutToken> tokens;
  std::vector<layoutSpan> directives;
};

#endif
