// ConfigParseToConsole.h: a parser configuration that reports preprocessor
//   statements and function definitions on the console.
//
// Module Operations: Build creates a tokenizer without a source, a
//   semi-expression and a parser over it, the PreprocStatement rule with a
//   PrintPreproc action, and the FunctionDefinition rule with PrintFunction
//   and PrettyPrintFunction actions, and returns the parser. Attach gives
//   the tokenizer a file or source text; the client then alternates get on
//   getSemiExp() and parse on the parser. A second Build builds nothing and
//   returns what the first returned. The builder owns every object it made.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CONFIGPARSETOCONSOLE_H
#define CONFIGPARSETOCONSOLE_H

#include <string>

#include "FunctionDefinition.h"
#include "IBuilder.h"
#include "PreprocStatement.h"
#include "PrettyPrintFunction.h"
#include "PrintFunction.h"
#include "PrintPreproc.h"
#include "parser.h"
#include "semiexp.h"
#include "tokenizer.h"

class ConfigParseToConsole : public IBuilder {
public:
  ConfigParseToConsole();
  ConfigParseToConsole(const ConfigParseToConsole& other) = delete;
  ConfigParseToConsole& operator=(const ConfigParseToConsole& other) = delete;
  virtual ~ConfigParseToConsole();
  Parser* Build() override;
  bool Attach(const std::string& name, bool isFile);
  SemiExp* getSemiExp();

private:
  Toker* pToker;
  SemiExp* pSemi;
  Parser* pParser;
  PreprocStatement* pPreprocRule;
  PrintPreproc* pPrintPreproc;
  FunctionDefinition* pFunctionRule;
  PrintFunction* pPrintFunction;
  PrettyPrintFunction* pPrettyPrintFunction;
};

#endif
