// ConfigParseToConsole.cpp: building, source attachment and teardown of the
//   console configuration.
//
// Module Operations: each object is stored in its member as soon as it is
//   made, so a failure part-way leaves nothing unowned; Build reports the
//   failure on the console and returns null. The destructor deletes the
//   objects in the reverse order of the members.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ConfigParseToConsole.h"

#include <exception>
#include <iostream>

ConfigParseToConsole::ConfigParseToConsole()
    : pToker(nullptr), pSemi(nullptr), pParser(nullptr), pPreprocRule(nullptr),
      pPrintPreproc(nullptr), pFunctionRule(nullptr), pPrintFunction(nullptr),
      pPrettyPrintFunction(nullptr) {}

ConfigParseToConsole::~ConfigParseToConsole() {
  delete pPrettyPrintFunction;
  delete pPrintFunction;
  delete pFunctionRule;
  delete pPrintPreproc;
  delete pPreprocRule;
  delete pParser;
  delete pSemi;
  delete pToker;
}

Parser* ConfigParseToConsole::Build() {
  if (pToker != nullptr)
    return pParser;
  try {
    pToker = new Toker("", true);
    pSemi = new SemiExp(pToker);
    pParser = new Parser(pSemi);
    pPreprocRule = new PreprocStatement();
    pPrintPreproc = new PrintPreproc();
    pPreprocRule->addAction(pPrintPreproc);
    pParser->addRule(pPreprocRule);
    pFunctionRule = new FunctionDefinition();
    pPrintFunction = new PrintFunction();
    pFunctionRule->addAction(pPrintFunction);
    pPrettyPrintFunction = new PrettyPrintFunction();
    pFunctionRule->addAction(pPrettyPrintFunction);
    pParser->addRule(pFunctionRule);
    return pParser;
  } catch (const std::exception& ex) {
    std::cout << "\n\n  " << ex.what() << "\n\n";
    return nullptr;
  }
}

bool ConfigParseToConsole::Attach(const std::string& name, bool isFile) {
  if (pToker == nullptr)
    return false;
  return pToker->attach(name, isFile);
}

SemiExp* ConfigParseToConsole::getSemiExp() { return pSemi; }

#ifdef TEST_CONFIGPARSETOCONSOLE
int main() {
  ConfigParseToConsole builder;
  Parser* pParser = builder.Build();
  if (pParser == nullptr || !builder.Attach("#include <x.h>\n\nint f(int a) {\n}\n", false))
    return 0;
  while (builder.getSemiExp()->get())
    pParser->parse();
  std::cout << "\n";
  return 0;
}
#endif
