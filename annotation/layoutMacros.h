// layoutMacros.h: what the macros of a run expand to, as far as the
//   layout-keeping annotation needs to know.
//
// Module Operations: addText reads the #define lines of one source
//   (addDirectives those of a text already scanned, at its directives);
//   addSources reads those of every source of a run, on the given number
//   of threads, and of the project headers they include with quotes (found
//   beside the including file or beside a source of the run), each file
//   once, in the order of the list; a file that can't be read is passed
//   over. settle() then follows macros through the macros they
//   expand to, and the questions can be asked:
//   isConstant: some definition holds constexpr, consteval or constinit,
//     or the name holds CONSTEXPR or CONSTEVAL (defined or not);
//   isDecoration: defined, and every definition is only specifiers and
//     attributes (noexcept, override, __attribute__((...)), ...) or empty;
//   isKnown: defined in what was read;
//   makesNoBody: some definition opens no function body before a brace
//     (a class, an enum, a namespace, or an "=").
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef LAYOUTMACROS_H
#define LAYOUTMACROS_H

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "layoutToken.h"

class layoutMacros {
public:
  layoutMacros();
  void addText(const std::string& text);
  void addDirectives(const std::string& text, const std::vector<layoutSpan>& spans);
  void addSources(const std::vector<std::string>& paths, unsigned workers);
  void settle();
  bool isConstant(std::string_view name) const;
  bool isDecoration(std::string_view name) const;
  bool isKnown(std::string_view name) const;
  bool makesNoBody(std::string_view name) const;

private:
  // What one definition's replacement holds, read token by token.
  struct definition {
    bool constantWord;
    bool plainDecoration;
    bool noBody;
    std::vector<std::string> words;
    std::vector<std::string> decorationReferences;
  };
  enum class settling { open, inProgress, constant, notConstant };

  void readDirectives(const std::string& text, const std::vector<layoutSpan>& spans,
                      std::vector<std::string>& includes);
  void readSource(const std::string& path, std::vector<std::string>& includes);
  void merge(const layoutMacros& part);
  static std::string findInclude(const std::string& name, const std::string& folder,
                                 const std::vector<std::string>& sourceFolders);
  void addDefinition(const std::string& directive);
  bool settleConstant(const std::string& name, std::map<std::string, settling>& states) const;
  bool settleDecoration(const std::string& name, std::set<std::string>& visiting) const;

  std::map<std::string, std::vector<definition>> definitions;
  std::unordered_set<std::string_view> constantNames;
  std::unordered_set<std::string_view> decorationNames;
  std::unordered_set<std::string_view> knownNames;
  std::unordered_set<std::string_view> noBodyNames;
};

#endif
