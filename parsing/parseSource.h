// parseSource.h: one source through the tokenizer, the semi-expressions and
//   the parser, as every run reads a file.
//
// Module Operations: parseSource makes a Toker on the source (a file, or
//   the text itself) with comment tokens on, a SemiExp on it in which a
//   comment ends a semi-expression, and a Parser on that; has the setup add
//   the rules; then reads each semi-expression and offers it to the rules
//   until the source ends. They all end with the call; the rules belong to
//   the caller. A source that can't be opened raises the tokenizer's error.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PARSESOURCE_H
#define PARSESOURCE_H

#include <string>

#include "IParseSetup.h"

void parseSource(const std::string& source, bool sourceIsFile, IParseSetup& setup);

#endif
