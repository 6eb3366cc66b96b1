// IParseSetup.h: what a caller of parseSource sets up once the source is
//   open, before its first semi-expression.
//
// Module Operations: setUp adds the rules the parser is to offer each
//   semi-expression, in order, and may look at the tokenizer first (what
//   its text holds, whether it came from the disk).
// Build Process: header only, part of the stylewarden_parsing library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IPARSESETUP_H
#define IPARSESETUP_H

#include "parser.h"
#include "tokenizer.h"

class IParseSetup {
public:
  virtual ~IParseSetup() {}
  virtual void setUp(Parser& parser, Toker& toker) = 0;
};

#endif
