// IBuilder.h: the interface of a ready-made parser configuration.
//
// Module Operations: Build creates a tokenizer, a semi-expression over it, a
//   parser over that, and the rules and actions of the configuration; it
//   wires them together and hands back the parser (null when building
//   failed). The builder owns everything it creates.
// Build Process: header only, part of the parsing framework.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IBUILDER_H
#define IBUILDER_H

#include "parser.h"

class IBuilder {
public:
  virtual ~IBuilder() {}
  virtual Parser* Build() = 0;
};

#endif
