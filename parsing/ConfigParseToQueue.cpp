// ConfigParseToQueue.cpp: building, source attachment and teardown of the
//   queue configuration.
//
// Module Operations: each object is stored in its member as soon as it is
//   made, so a failure part-way leaves nothing unowned; Build reports the
//   failure on the console and returns null. The destructor deletes the
//   objects in the reverse order of the members, the queue with them.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ConfigParseToQueue.h"

#include <exception>
#include <iostream>

ConfigParseToQueue::ConfigParseToQueue()
    : pToker(nullptr), pSemi(nullptr), pParser(nullptr), pQueue(nullptr), pPreprocRule(nullptr),
      pPreprocToQ(nullptr), pFunctionRule(nullptr), pPrettyPrintToQ(nullptr) {}

ConfigParseToQueue::~ConfigParseToQueue() {
  delete pPrettyPrintToQ;
  delete pFunctionRule;
  delete pPreprocToQ;
  delete pPreprocRule;
  delete pQueue;
  delete pParser;
  delete pSemi;
  delete pToker;
}

Parser* ConfigParseToQueue::Build() {
  if (pToker != nullptr)
    return pParser;
  try {
    pToker = new Toker("", true);
    pSemi = new SemiExp(pToker);
    pParser = new Parser(pSemi);
    pQueue = new std::queue<std::string>();
    pPreprocRule = new PreprocStatement();
    pPreprocToQ = new PreprocToQ(pQueue);
    pPreprocRule->addAction(pPreprocToQ);
    pParser->addRule(pPreprocRule);
    pFunctionRule = new FunctionDefinition();
    pPrettyPrintToQ = new PrettyPrintToQ(pQueue);
    pFunctionRule->addAction(pPrettyPrintToQ);
    pParser->addRule(pFunctionRule);
    return pParser;
  } catch (const std::exception& ex) {
    std::cout << "\n\n  " << ex.what() << "\n\n";
    return nullptr;
  }
}

bool ConfigParseToQueue::Attach(const std::string& name, bool isFile) {
  if (pToker == nullptr)
    return false;
  return pToker->attach(name, isFile);
}

SemiExp* ConfigParseToQueue::getSemiExp() { return pSemi; }

std::queue<std::string>* ConfigParseToQueue::getQueue() { return pQueue; }

#ifdef TEST_CONFIGPARSETOQUEUE
int main() {
  ConfigParseToQueue builder;
  Parser* pParser = builder.Build();
  if (pParser == nullptr || !builder.Attach("#include <x.h>\n\nint f(int a) {\n}\n", false))
    return 0;
  while (builder.getSemiExp()->get())
    pParser->parse();
  std::queue<std::string>* pResults = builder.getQueue();
  while (!pResults->empty()) {
    std::cout << "\n  queued: " << pResults->front();
    pResults->pop();
  }
  std::cout << "\n";
  return 0;
}
#endif
