// traceInsertionPoints.h: decides which braces of a source open a function
//   body that may take a tracing statement.
//
// Module Operations: traceInsertionPoints(tokens).find() walks the code
//   tokens of one file statement by statement and returns, for every body
//   it accepts, the offset just after its "{" and the function's name. A
//   body is a brace that ends a statement whose first "(" has a name before
//   it that is no keyword; refused are braces inside parentheses, brackets
//   or template arguments, braced initializers (those of a constructor's
//   initializer list included), class, struct, union, enum and namespace
//   bodies, and constexpr, consteval or constinit declarations and enum
//   bodies with all they hold. Lambdas are accepted under the name "lambda",
//   unless they initialise a const. In doubt a brace is left alone.
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TRACEINSERTIONPOINTS_H
#define TRACEINSERTIONPOINTS_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "layoutToken.h"

// Where a tracing statement goes, and the name it records.
using traceInsertion = std::pair<std::size_t, std::string>;

class traceInsertionPoints {
public:
  explicit traceInsertionPoints(const std::vector<layoutToken>& tokens);
  std::vector<traceInsertion> find();

private:
  enum class braceKind { tracedBody, block, untracedBlock, initializer };

  bool isToken(std::size_t index, const char* text) const;
  bool isIdentifier(std::size_t index) const;
  std::size_t matchingBrace(std::size_t open) const;
  std::size_t groupEnd(std::size_t open, std::size_t end) const;
  std::size_t bracketEnd(std::size_t open, std::size_t end) const;
  std::size_t angleEnd(std::size_t open, std::size_t end) const;
  bool endsOperatorName(std::size_t index) const;
  std::size_t operatorNameEnd(std::size_t at, std::size_t end, std::string& name) const;
  bool opensTemplateArguments(std::size_t index) const;
  bool opensLambda(std::size_t index, std::size_t end) const;
  bool isLambdaHead(std::size_t introducer, std::size_t end) const;
  std::size_t nameParenthesis(std::size_t begin, std::size_t end, std::string& name) const;
  bool isBodyAfterParameters(std::size_t close, std::size_t brace) const;
  braceKind classify(std::size_t begin, std::size_t brace, std::string& name) const;
  void handleOpenBrace(std::size_t& index, std::size_t& statementBegin);

  const std::vector<layoutToken>& tokens;
  std::vector<bool> untracedScopes;
  std::vector<char> openGroups;
  std::vector<traceInsertion> insertions;
};

#endif
