// ConfigParseToQueue.h: a parser configuration that queues its findings on
//   preprocessor statements and function definitions as strings.
//
// Module Operations: Build creates a tokenizer without a source, a
//   semi-expression and a parser over it, the empty result queue, the
//   PreprocStatement rule with a PreprocToQ action, and the
//   FunctionDefinition rule with a PrettyPrintToQ action, and returns the
//   parser. Attach gives the tokenizer a file or source text; the client
//   alternates get on getSemiExp() and parse on the parser, and reads the
//   findings from getQueue(). A second Build builds nothing and returns what
//   the first returned. The builder owns every object it made.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CONFIGPARSETOQUEUE_H
#define CONFIGPARSETOQUEUE_H

#include <queue>
#include <string>

#include "FunctionDefinition.h"
#include "IBuilder.h"
#include "PreprocStatement.h"
#include "PreprocToQ.h"
#include "PrettyPrintToQ.h"
#include "parser.h"
#include "semiexp.h"
#include "tokenizer.h"

class ConfigParseToQueue : public IBuilder {
public:
  ConfigParseToQueue();
  ConfigParseToQueue(const ConfigParseToQueue& other) = delete;
  ConfigParseToQueue& operator=(const ConfigParseToQueue& other) = delete;
  virtual ~ConfigParseToQueue();
  Parser* Build() override;
  bool Attach(const std::string& name, bool isFile);
  SemiExp* getSemiExp();
  std::queue<std::string>* getQueue();

private:
  Toker* pToker;
  SemiExp* pSemi;
  Parser* pParser;
  std::queue<std::string>* pQueue;
  PreprocStatement* pPreprocRule;
  PreprocToQ* pPreprocToQ;
  FunctionDefinition* pFunctionRule;
  PrettyPrintToQ* pPrettyPrintToQ;
};

#endif
