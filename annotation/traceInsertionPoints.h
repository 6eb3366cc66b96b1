// traceInsertionPoints.h: decides which braces of a source open a function
//   body that may take a tracing statement, and under which name.
//
// Module Operations: traceInsertionPoints(tokens, macros).find() walks the
//   code tokens of one file (layoutTokens) statement by statement and returns, for every
//   body it accepts, the offset just after its "{", the function's name and
//   how many traced bodies hold it (1 for none but itself). A body is a
//   brace that ends a statement whose first "(" has a name before it that
//   is no keyword, with only specifiers, attributes and macros that look
//   like them between the parameters and the brace. Refused are braces
//   inside parentheses, brackets or template arguments, braced
//   initializers (those of a constructor's initializer list included),
//   class, struct, union, enum and namespace bodies, a named parenthesis
//   inside a function (only a macro or a control statement has one there),
//   and constexpr, consteval or constinit declarations (also spelled by a
//   macro, see layoutMacros) and enum bodies with all they hold. Lambdas
//   are accepted under the name "lambda", unless they initialise a const
//   or a member, or the variable they initialise is named where a constant
//   expression is needed (static_assert, a constexpr declaration, template
//   arguments, a case label, ...). A head made by a function-like macro at
//   namespace or class scope ("TEST(Suite, Name) {") is named with its
//   arguments, when its braces hold statements. A function head that
//   spans another branch of a conditional (branchStarts, offsets of #else
//   and #elif lines) is the preprocessor's choice: it is left alone. definesAllocationFunctions
//   tells, after find, whether the file defines a global operator new or
//   delete. In doubt a brace is left alone.
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TRACEINSERTIONPOINTS_H
#define TRACEINSERTIONPOINTS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "layoutGroups.h"
#include "layoutMacros.h"
#include "layoutToken.h"
#include "layoutTokens.h"

// Where a tracing statement goes, the name it records, and how deep it
// stands among traced bodies (each depth declares a tracer of its own).
struct traceInsertion {
  std::size_t offset;
  std::string name;
  unsigned nesting;
};

class traceInsertionPoints {
public:
  traceInsertionPoints(layoutTokens& tokens, const layoutMacros& macros,
                       const std::vector<std::size_t>& branchStarts);
  std::vector<traceInsertion> find();
  bool definesAllocationFunctions() const;

private:
  enum class braceKind { tracedBody, block, untracedBlock, initializer, classBody, namespaceBody };
  enum class scopeKind { namespaceScope, classScope, blockScope };

  // What a brace opens, and what is known of the scope around it.
  struct braceDecision {
    braceKind kind;
    std::string name;
    std::string_view className;
    std::string_view lambdaVariable;
  };
  struct scope {
    scopeKind kind;
    bool untraced;
    unsigned nesting;
    std::string_view className;
    std::size_t body;
  };
  // A traced body: its braces and the variable a lambda initialises.
  struct tracedBody {
    std::size_t open;
    std::size_t close;
    std::string_view lambdaVariable;
  };

  bool isDecorationName(std::string_view word) const;
  bool looksLikeParameters(std::size_t open, std::size_t close) const;
  bool continuesDeclaration(std::size_t at, std::size_t end) const;
  bool endsOperatorName(std::size_t index) const;
  std::size_t operatorNameEnd(std::size_t at, std::size_t end, std::string& name) const;
  bool opensLambda(std::size_t index, std::size_t end) const;
  bool isLambdaHead(std::size_t introducer, std::size_t end) const;
  std::size_t nameParenthesis(std::size_t begin, std::size_t end, std::string& name, bool& arrayFirst) const;
  bool isBodyAfterParameters(std::size_t close, std::size_t brace) const;
  bool holdsStatements(std::size_t brace) const;
  bool spansBranches(std::size_t begin, std::size_t brace) const;
  bool opensRequirements(std::size_t begin, std::size_t brace) const;
  std::string_view classNameOf(std::size_t scopeWord, std::size_t brace) const;
  std::string_view variableBefore(std::size_t begin, std::size_t lambda) const;
  braceDecision classifyMacroHead(std::size_t begin, std::size_t close, std::size_t brace) const;
  braceDecision classifyFunction(std::size_t begin, std::size_t brace, const scope& around) const;
  braceDecision classify(std::size_t begin, std::size_t brace, const scope& around) const;
  scopeKind kindInside(const braceDecision& decision, std::size_t begin, std::size_t brace,
                       const scope& around) const;
  void handleOpenBrace(std::size_t& index, std::size_t& statementBegin);
  void handleCloseBrace(std::size_t index);
  void walkPunctuator(std::string_view text, std::size_t& index, std::size_t& statementBegin);
  void closeGroup(char opening);
  void closeAngles(int closed);
  void skipInitializer(std::size_t& index, std::size_t& statementBegin) const;
  void collectGroup(std::size_t first, std::size_t last, std::unordered_set<std::string_view>& names) const;
  std::size_t constantStatementEnd(std::size_t from) const;
  std::size_t caseLabelEnd(std::size_t label) const;
  bool startsConstantContext(std::size_t index) const;
  std::unordered_set<std::string_view> constantUses() const;
  void dropConstantLambdas();

  layoutTokens& tokens;
  layoutGroups groups;
  const layoutMacros& macros;
  const std::vector<std::size_t> branchStarts;
  std::vector<scope> scopes;
  std::vector<char> openGroups;
  std::vector<traceInsertion> insertions;
  std::vector<tracedBody> bodies;
  bool allocationFunctions;
};

#endif
