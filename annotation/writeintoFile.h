// writeintoFile.h: the rule that rebuilds a source file as annotated text.
//
// Module Operations: writeintoFile is offered every semi-expression of one
//   file and renders each back to text: angle-bracket includes come out
//   compact, the runtime's include lines go in front of the first "{", and
//   every function body opens with a tracer line. writeFile stores the
//   whole text, once, as outputFolder/fileName; takeAnnotatedText hands the
//   whole text over instead, for the caller to store. writeTextFile stores any
//   text as a file, replaced whole through a temporary file beside it, or
//   raises "can't write <path>".
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef WRITEINTOFILE_H
#define WRITEINTOFILE_H

#include <string>
#include <string_view>

#include "parser.h"
#include "tokenView.h"

void writeTextFile(const std::string& path, const std::string& text);

class writeintoFile : public IRule {
public:
  writeintoFile(std::string fileName, std::string outputFolder);
  virtual ~writeintoFile();
  bool doTest(ITokCollection* pTc) override;
  bool doTestFunc(ITokCollection* pTc);
  bool isSpecialKeyWord(std::string_view tok);
  void writeFile();
  const std::string& getAnnotatedText();
  std::string takeAnnotatedText();

private:
  bool opensFunctionBody(const TokenView& se);
  bool appendAngleInclude(const TokenView& se);
  void appendLine(const TokenView& se);
  char* roomFor(std::size_t n);
  void reserveRoom(std::size_t n);
  void growTextTo(std::size_t size);
  void appendText(std::string_view text);

  std::string annotatedText;
  std::size_t annotatedSize;
  std::string fileName;
  std::string outputFolder;
  bool includesAdded;
};

#endif
