// traceInsertionPoints.cpp: the body decisions of the layout-keeping
//   annotation.
//
// Module Operations: find keeps the open parentheses, brackets and template
//   arguments of the current statement and a stack of the open scopes (each
//   knowing its kind, whether tracing is off inside it and how many traced
//   bodies hold it). At a "{" the statement so far is classified; an
//   initializer, or any brace inside an open group, is passed over to its
//   matching "}" and the statement goes on after it. Lambdas that initialise
//   a variable are checked last, against the names the file uses where a
//   constant expression is needed: such a lambda and all it holds lose
//   their statements.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "traceInsertionPoints.h"

#include <algorithm>
#include <iterator>

namespace {

// A parenthesis after one of these belongs to an attribute or a type, not to
// the function's name.
const char* const groupWords[] = { "decltype", "alignas", "_Alignas", "__attribute__", "__attribute", "__declspec",
                                   "noexcept", "throw", "explicit", "requires", "__pragma", "_Pragma" };

// What may stand between a function's parameters and its body.
const char* const specifierWords[] = { "const", "volatile", "noexcept", "override", "final", "mutable", "try", "&",
                                       "&&" };

const char* const classWords[] = { "class", "struct", "union" };

// Keywords after which a "[" opens a lambda (not "case": a label is a
// constant expression).
const char* const lambdaLeaders[] = { "return", "co_return", "co_yield", "throw" };

// Whatever these govern must be a constant expression.
const char* const constantWords[] = { "constexpr", "consteval", "constinit" };

// Their parenthesis must be a constant expression.
const char* const constantGroupWords[] = { "static_assert", "alignas", "_Alignas", "noexcept", "explicit" };

// Statements a function body starts with, where a braced list has none.
const char* const statementWords[] = { "if", "for", "while", "switch", "do", "try", "return", "goto", "break",
                                       "continue", "co_return", "co_await", "throw", "static_assert" };

// Operators spelled as words: a "}" before one does not end a statement.
const char* const operatorWords[] = { "and", "or", "not", "xor", "bitand", "bitor", "compl", "and_eq", "or_eq",
                                      "xor_eq", "not_eq" };

const char* const allocationFunctionNames[] = { "operator new", "operator new[]", "operator delete",
                                                "operator delete[]" };

// A tracer allocates, so a body that serves allocations takes none: it
// would call itself.
const char* const allocatorNames[] = { "operator new", "operator new[]", "operator delete", "operator delete[]",
                                       "malloc", "calloc", "realloc", "free", "aligned_alloc", "posix_memalign",
                                       "memalign", "valloc", "pvalloc" };

// A name longer than this is cut, and ends in "...".
const std::size_t longestName = 120;

// The body of a scope that is no traced body.
const std::size_t noBody = static_cast<std::size_t>(-1);

bool isIn(std::string_view word, const char* const* first, const char* const* last) {
  return layoutGroups::isOneOf(word, first, last);
}

bool isGroupWord(std::string_view word) { return isIn(word, std::begin(groupWords), std::end(groupWords)); }

bool isSpecifierWord(std::string_view word) {
  return isIn(word, std::begin(specifierWords), std::end(specifierWords));
}

bool isConstantWord(std::string_view word) {
  return isIn(word, std::begin(constantWords), std::end(constantWords));
}

bool isIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// NOEXCEPT, GTEST_LOCK_EXCLUDED_: letters of one case only, upper.
bool looksLikeMacroName(std::string_view word) {
  bool upper = false;
  for (char c : word) {
    if (c >= 'a' && c <= 'z')
      return false;
    upper = upper || (c >= 'A' && c <= 'Z');
  }
  return upper;
}

// Cut where no UTF-8 sequence is split.
std::string shortened(std::string name) {
  if (name.size() <= longestName)
    return name;
  std::size_t cut = longestName - 3;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
    --cut;
  return name.substr(0, cut) + "...";
}

}  // namespace

traceInsertionPoints::traceInsertionPoints(layoutTokens& tokens, const layoutMacros& macros,
                                           const std::vector<std::size_t>& branchStarts)
    : tokens(tokens), groups(tokens), macros(macros), branchStarts(branchStarts), scopes(), openGroups(),
      insertions(), bodies(), allocationFunctions(false) {}

bool traceInsertionPoints::definesAllocationFunctions() const { return allocationFunctions; }

// A word that may follow a function's parameters: a specifier, a macro
// defined as one, or, where the macro's definition is not known, a name
// spelled as macros are.
bool traceInsertionPoints::isDecorationName(std::string_view word) const {
  if (isSpecifierWord(word))
    return true;
  if (macros.isKnown(word))
    return macros.isDecoration(word);
  return !layoutGroups::isKeyword(word) && looksLikeMacroName(word);
}

// Parameters start with a type, a name or an attribute; "(*p)", "(1, 2)" or
// "(\"x\")" are a declarator or arguments.
bool traceInsertionPoints::looksLikeParameters(std::size_t open, std::size_t close) const {
  const std::size_t first = open + 1;
  if (first >= close)
    return true;
  return groups.isIdentifier(first) || groups.isToken(first, "::") || groups.isToken(first, "...") ||
         groups.isToken(first, "[");
}

// After a named parenthesis that closes before at: whether a declaration
// goes on (the parenthesis was a macro in front of it, as in
// "EXPORT(x) int f()"), or the parenthesis held the parameters. Words with
// a parenthesis are passed over: those that end the head, as in
// "f() LOCKS_EXCLUDED(mu) {", follow the parameters, those that more of a
// declaration follows are more macros in front.
bool traceInsertionPoints::continuesDeclaration(std::size_t at, std::size_t end) const {
  std::size_t next = at;
  while (next < end && groups.isIdentifier(next) && groups.isToken(next + 1, "(") &&
         !groups.isWord(next, "operator") && !isSpecifierWord(groups.text(next)) && !isGroupWord(groups.text(next)))
    next = groups.groupEnd(next + 1, end) + 1;
  if (next >= end)
    return false;
  if (groups.isToken(next, "::") || groups.isToken(next, "~") || groups.isWord(next, "operator"))
    return true;
  if (!groups.isIdentifier(next) || isSpecifierWord(groups.text(next)) || isGroupWord(groups.text(next)))
    return false;
  // A single word before the body or an initializer list follows the
  // parameters ("const NOEXCEPT {").
  const std::size_t after = next + 1;
  return !(after >= end || groups.isToken(after, "{") || groups.isToken(after, ":") || groups.isToken(after, ";") ||
           groups.isToken(after, "=") || groups.isToken(after, "->") ||
           (groups.isIdentifier(after) && isSpecifierWord(groups.text(after))));
}

// A name that a using-declaration or an address-of names ends here.
bool traceInsertionPoints::endsOperatorName(std::size_t index) const {
  return groups.isToken(index, ";") || groups.isToken(index, "{") || groups.isToken(index, "}") ||
         groups.isToken(index, ")");
}

// The tokens of an operator's name after the word "operator" at at; name
// becomes the whole name. Returns the index of the parameters' "(", or of
// the token that ends a name without parameters.
std::size_t traceInsertionPoints::operatorNameEnd(std::size_t at, std::size_t end, std::string& name) const {
  name = "operator";
  std::size_t index = at + 1;
  if (groups.isToken(index, "(") && groups.isToken(index + 1, ")")) {
    name += "()";
    return index + 2;
  }
  for (; index < end && !groups.isToken(index, "(") && !endsOperatorName(index); ++index) {
    const std::string_view part = tokens[index].text;
    if (isIdentifierStart(part[0]) && isIdentifierStart(name.back()))
      name += ' ';
    name += part;
  }
  return index;
}

// A "[" that starts a lambda, not a subscript or an attribute.
bool traceInsertionPoints::opensLambda(std::size_t index, std::size_t end) const {
  if (!groups.isToken(index, "[") || groups.isToken(index + 1, "[") || index + 1 >= end)
    return false;
  if (index == 0)
    return true;
  const layoutToken before = tokens[index - 1];
  if (before.kind == layoutTokenKind::identifier)
    return isIn(before.text, std::begin(lambdaLeaders), std::end(lambdaLeaders));
  if (before.kind != layoutTokenKind::punctuator)
    return false;
  return before.text != ")" && before.text != "]" && before.text != ">" && before.text != "[";
}

// The lambda whose "[" is at introducer has its body at end: nothing but its
// template parameters, parameters and specifiers stands between.
bool traceInsertionPoints::isLambdaHead(std::size_t introducer, std::size_t end) const {
  std::size_t index = groups.groupEnd(introducer, end) + 1;
  for (; index < end; ++index) {
    if (groups.isToken(index, "(") || groups.opensTemplateArguments(index) || groups.isToken(index, "[")) {
      index = groups.groupEnd(index, end);
      continue;
    }
    if (groups.isToken(index, ",") || groups.isToken(index, "=") || groups.isToken(index, ";") ||
        groups.isToken(index, "{"))
      return false;
  }
  return index == end;
}

// The "(" of the function's parameters in the statement [begin, end), or end
// when there is none. name becomes the function's name, or "" when the word
// before the "(" is a keyword. A macro in front of a declaration
// ("EXPORT(x) int f()") gives way to the declaration's name; a macro or a
// specifier after the parameters does not take the name, nor does a member
// of an initializer list. The name of an explicit specialization keeps its
// template arguments. arrayFirst tells that an array's brackets came first.
std::size_t traceInsertionPoints::nameParenthesis(std::size_t begin, std::size_t end, std::string& name,
                                                  bool& arrayFirst) const {
  std::size_t found = end;
  arrayFirst = false;
  for (std::size_t index = begin; index < end; ++index) {
    if (found < end && (groups.isToken(index, ":") || groups.isToken(index, "->") || groups.isWord(index, "try")))
      return found;
    if (groups.isWord(index, "operator")) {
      const std::size_t open = operatorNameEnd(index, end, name);
      if (groups.isToken(open, "("))
        return open;
      index = open;
      continue;
    }
    std::size_t open = index;
    std::string spelled;
    if (groups.opensTemplateArguments(index)) {
      const std::size_t close = groups.groupEnd(index, end);
      const bool specialization = close != index && groups.isToken(close + 1, "(") &&
                                  !isGroupWord(groups.text(index - 1)) &&
                                  !layoutGroups::isKeyword(groups.text(index - 1));
      if (!specialization) {
        index = close;
        continue;
      }
      open = close + 1;
      spelled = groups.spelling(index - 1, close);
    } else if (groups.isToken(index, "[") || groups.isToken(index, "{")) {
      arrayFirst = arrayFirst || (found == end && groups.isToken(index, "[") && !groups.isToken(index + 1, "[") &&
                                  index > begin && (groups.isIdentifier(index - 1) || groups.isToken(index - 1, "]")));
      index = groups.groupEnd(index, end);
      continue;
    } else if (!groups.isToken(index, "(")) {
      continue;
    } else if (index > begin && groups.isIdentifier(index - 1) && !isGroupWord(groups.text(index - 1)) &&
               !macros.isDecoration(groups.text(index - 1))) {
      spelled = std::string(groups.text(index - 1));
    }
    const std::size_t close = groups.groupEnd(open, end);
    index = close;
    // A macro at the head of the statement may take any arguments.
    const bool headMacro = open - 1 == begin && (close + 1 == end || continuesDeclaration(close + 1, end));
    const bool named = !spelled.empty() && (headMacro || looksLikeParameters(open, close));
    if (!named)
      continue;
    found = open;
    name = layoutGroups::isKeyword(spelled) ? std::string() : spelled;
    if (!name.empty() && open - 1 > begin && groups.isToken(open - 2, "~"))
      name = "~" + name;
    if (!continuesDeclaration(close + 1, end))
      return found;
  }
  return found;
}

// The brace at brace ends a function head whose parameters close at close:
// only specifiers, attributes, macros that stand for them, a trailing
// return type, a requires clause or an initializer list come between.
bool traceInsertionPoints::isBodyAfterParameters(std::size_t close, std::size_t brace) const {
  if (groups.isToken(brace - 1, ")") || groups.isToken(brace - 1, "}"))
    return true;
  for (std::size_t index = close + 1; index < brace; ++index) {
    if (groups.isToken(index, "->") || groups.isWord(index, "requires"))
      return true;
    if (groups.isToken(index, "(") || groups.isToken(index, "[") || groups.opensTemplateArguments(index)) {
      index = groups.groupEnd(index, brace);
      continue;
    }
    if (groups.isToken(index, "&") || groups.isToken(index, "&&"))
      continue;
    if (!groups.isIdentifier(index))
      return false;
    const std::string_view word = groups.text(index);
    if (!(isGroupWord(word) && groups.isToken(index + 1, "(")) && !isDecorationName(word))
      return false;
  }
  return true;
}

// A function body holds statements; a braced list of values has none at its
// top level. An empty pair of braces counts as a list.
bool traceInsertionPoints::holdsStatements(std::size_t brace) const {
  const std::size_t close = groups.matchingBrace(brace);
  for (std::size_t index = brace + 1; index < close; ++index) {
    if (groups.isToken(index, ";"))
      return true;
    if (groups.isIdentifier(index) && isIn(groups.text(index), std::begin(statementWords), std::end(statementWords)))
      return true;
    if (groups.isToken(index, "(") || groups.isToken(index, "[") || groups.isToken(index, "{"))
      index = groups.groupEnd(index, close);
  }
  return false;
}

// The brace of a requires-expression: "requires {" or "requires (T t) {".
bool traceInsertionPoints::opensRequirements(std::size_t begin, std::size_t brace) const {
  if (brace == begin)
    return false;
  if (groups.isWord(brace - 1, "requires"))
    return true;
  if (!groups.isToken(brace - 1, ")"))
    return false;
  for (std::size_t index = begin; index + 1 < brace; ++index) {
    if (groups.isWord(index, "requires") && groups.isToken(index + 1, "(") &&
        groups.groupEnd(index + 1, brace) == brace - 1)
      return true;
  }
  return false;
}

// Whether an #else or #elif line stands between the statement's first token
// and its brace.
bool traceInsertionPoints::spansBranches(std::size_t begin, std::size_t brace) const {
  const auto after = std::upper_bound(branchStarts.begin(), branchStarts.end(), tokens[begin].begin);
  return after != branchStarts.end() && *after < tokens[brace].begin;
}

// The class's own name: the last word before its body or its bases.
std::string_view traceInsertionPoints::classNameOf(std::size_t scopeWord, std::size_t brace) const {
  std::string_view name;
  for (std::size_t index = scopeWord + 1; index < brace && !groups.isToken(index, ":"); ++index) {
    if (groups.isToken(index, "(") || groups.isToken(index, "[") || groups.opensTemplateArguments(index)) {
      index = groups.groupEnd(index, brace);
      continue;
    }
    if (groups.isIdentifier(index) && !groups.isWord(index, "final") && !isGroupWord(groups.text(index)))
      name = groups.text(index);
  }
  return name;
}

// The variable that the lambda at lambda initialises: the word before the
// last "=" in front of it.
std::string_view traceInsertionPoints::variableBefore(std::size_t begin, std::size_t lambda) const {
  std::string_view variable;
  for (std::size_t index = begin + 1; index < lambda; ++index) {
    if (groups.isToken(index, "(") || groups.isToken(index, "[") || groups.opensTemplateArguments(index)) {
      index = groups.groupEnd(index, lambda);
      continue;
    }
    if (groups.isToken(index, "=") && groups.isIdentifier(index - 1))
      variable = groups.text(index - 1);
  }
  return variable;
}

// "NAME(arguments) {" at namespace or class scope: a body when it holds
// statements, named with its arguments.
traceInsertionPoints::braceDecision traceInsertionPoints::classifyMacroHead(std::size_t begin, std::size_t close,
                                                                            std::size_t brace) const {
  braceDecision decision = braceDecision();
  const std::string_view macro = groups.text(begin);
  decision.kind = braceKind::initializer;
  if (macros.isConstant(macro)) {
    decision.kind = braceKind::untracedBlock;
    return decision;
  }
  if (macros.makesNoBody(macro) || !holdsStatements(brace) || groups.isToken(groups.matchingBrace(brace) + 1, ";"))
    return decision;
  decision.kind = braceKind::tracedBody;
  decision.name = shortened(groups.spelling(begin, close));
  return decision;
}

traceInsertionPoints::braceDecision traceInsertionPoints::classifyFunction(std::size_t begin, std::size_t brace,
                                                                           const scope& around) const {
  braceDecision decision = braceDecision();
  decision.kind = braceKind::block;
  bool arrayFirst = false;
  const std::size_t open = nameParenthesis(begin, brace, decision.name, arrayFirst);
  const bool named = (groups.isIdentifier(brace - 1) && !layoutGroups::isKeyword(groups.text(brace - 1))) ||
                     groups.isToken(brace - 1, ">");
  if (arrayFirst || (open >= brace && named))
    decision.kind = braceKind::initializer;
  // Inside a function only a macro or a control statement has a name and
  // a parenthesis before a brace.
  if (arrayFirst || open >= brace || decision.name.empty() || around.kind == scopeKind::blockScope ||
      spansBranches(begin, brace))
    return decision;
  const std::size_t close = groups.groupEnd(open, brace);
  if (close >= brace)
    return decision;
  const bool constructor = around.kind == scopeKind::classScope && groups.text(begin) == around.className;
  if (open == begin + 1 && close + 1 == brace && groups.isIdentifier(begin) && !constructor)
    return classifyMacroHead(begin, close, brace);
  if (!isBodyAfterParameters(close, brace)) {
    decision.kind = named ? braceKind::initializer : braceKind::block;
    return decision;
  }
  decision.kind = braceKind::tracedBody;
  decision.name = shortened(decision.name);
  return decision;
}

traceInsertionPoints::braceDecision traceInsertionPoints::classify(std::size_t begin, std::size_t brace,
                                                                   const scope& around) const {
  bool constant = false;
  bool constInitialized = false;
  std::size_t classWord = brace;
  bool namespaceWord = false;
  bool assignment = false;
  std::size_t lambda = brace;
  for (std::size_t index = begin; index < brace; ++index) {
    const layoutToken token = tokens[index];
    const std::string_view text = token.text;
    if (token.kind == layoutTokenKind::punctuator) {
      if (lambda == brace && text == "[" && opensLambda(index, brace) && isLambdaHead(index, brace))
        lambda = index;
      if (text == "(" || text == "[" || text == "{" || (text == "<" && groups.opensTemplateArguments(index)))
        index = groups.groupEnd(index, brace);
      else
        assignment = assignment || text == "=";
      continue;
    }
    if (token.kind != layoutTokenKind::identifier)
      continue;
    if (layoutGroups::isText(text, "operator")) {
      std::string ignored;
      index = operatorNameEnd(index, brace, ignored) - 1;
      continue;
    }
    // Enumerators are constant expressions; so may be what a const
    // initializer computes.
    constant = constant || isConstantWord(text) || text == "enum" || macros.isConstant(text);
    constInitialized = constInitialized || text == "const";
    if (classWord == brace && isIn(text, std::begin(classWords), std::end(classWords)))
      classWord = index;
    namespaceWord = namespaceWord || text == "namespace";
  }
  braceDecision decision = braceDecision();
  decision.kind = braceKind::initializer;
  if (opensRequirements(begin, brace))
    return decision;
  decision.kind = braceKind::untracedBlock;
  // A lambda at class scope initialises a member, which a constexpr
  // constructor may need.
  if (constant || (lambda < brace && (constInitialized || around.kind == scopeKind::classScope)))
    return decision;
  if (lambda < brace) {
    decision.kind = braceKind::tracedBody;
    decision.name = "lambda";
    decision.lambdaVariable = variableBefore(begin, lambda);
    return decision;
  }
  if (classWord < brace) {
    decision.kind = braceKind::classBody;
    decision.className = classNameOf(classWord, brace);
    return decision;
  }
  decision.kind = namespaceWord ? braceKind::namespaceBody : braceKind::initializer;
  if (namespaceWord || assignment)
    return decision;
  return classifyFunction(begin, brace, around);
}

// A linkage block (extern "C" { ... }) is as the namespace around it;
// any other block is a block.
traceInsertionPoints::scopeKind traceInsertionPoints::kindInside(const braceDecision& decision, std::size_t begin,
                                                                 std::size_t brace, const scope& around) const {
  if (decision.kind == braceKind::classBody)
    return scopeKind::classScope;
  if (decision.kind == braceKind::namespaceBody)
    return scopeKind::namespaceScope;
  const bool linkage = brace == begin + 2 && groups.isWord(begin, "extern") &&
                       tokens[begin + 1].kind == layoutTokenKind::literal;
  return linkage && around.kind == scopeKind::namespaceScope ? scopeKind::namespaceScope : scopeKind::blockScope;
}

// After a braced initializer the statement goes on, unless a word follows
// that can only start the next one (the braces were a body the tool did
// not take for one).
void traceInsertionPoints::skipInitializer(std::size_t& index, std::size_t& statementBegin) const {
  index = groups.matchingBrace(index);
  const std::size_t next = index + 1;
  if (groups.isIdentifier(next) && !isIn(groups.text(next), std::begin(operatorWords), std::end(operatorWords)))
    statementBegin = next;
}

void traceInsertionPoints::handleOpenBrace(std::size_t& index, std::size_t& statementBegin) {
  if (!openGroups.empty()) {
    index = groups.matchingBrace(index);
    return;
  }
  scope around = scope();
  around.kind = scopeKind::namespaceScope;
  around.body = noBody;
  if (!scopes.empty())
    around = scopes.back();
  const braceDecision decision = classify(statementBegin, index, around);
  if (decision.kind == braceKind::initializer) {
    skipInitializer(index, statementBegin);
    return;
  }
  braceKind kind = decision.kind;
  if (around.kind == scopeKind::namespaceScope && kind == braceKind::tracedBody) {
    allocationFunctions = allocationFunctions || isIn(decision.name, std::begin(allocationFunctionNames),
                                                      std::end(allocationFunctionNames));
    if (isIn(decision.name, std::begin(allocatorNames), std::end(allocatorNames)))
      kind = braceKind::untracedBlock;
  }
  scope inside = scope();
  inside.kind = kindInside(decision, statementBegin, index, around);
  inside.untraced = around.untraced || kind == braceKind::untracedBlock;
  inside.nesting = around.nesting;
  inside.className = decision.className;
  inside.body = noBody;
  if (kind == braceKind::tracedBody && !around.untraced) {
    inside.nesting = around.nesting + 1;
    inside.body = bodies.size();
    traceInsertion insertion = { tokens[index].begin + 1, decision.name, inside.nesting };
    insertions.push_back(insertion);
    const tracedBody body = { index, tokens.size(), decision.lambdaVariable };
    bodies.push_back(body);
  }
  scopes.push_back(inside);
  statementBegin = index + 1;
}

void traceInsertionPoints::handleCloseBrace(std::size_t index) {
  if (scopes.empty())
    return;
  const std::size_t body = scopes.back().body;
  if (body != noBody)
    bodies[body].close = index;
  scopes.pop_back();
}

// The open groups of the statement follow its punctuators; braces and
// semicolons end statements. Each token is looked at once here, the
// punctuators by their text.
void traceInsertionPoints::walkPunctuator(std::string_view text, std::size_t& index, std::size_t& statementBegin) {
  if (text == ">>") {
    closeAngles(2);
    return;
  }
  if (text.size() != 1)
    return;
  switch (text[0]) {
  case '{':
    handleOpenBrace(index, statementBegin);
    return;
  case '}':
    handleCloseBrace(index);
    openGroups.clear();
    statementBegin = index + 1;
    return;
  case ';':
    while (!openGroups.empty() && openGroups.back() == '<')
      openGroups.pop_back();
    if (openGroups.empty())
      statementBegin = index + 1;
    return;
  case '(':
  case '[':
    openGroups.push_back(text[0]);
    return;
  case ')':
  case ']':
    closeGroup(text[0] == ')' ? '(' : '[');
    return;
  case '<':
    if ((openGroups.empty() || openGroups.back() == '<') && groups.opensTemplateArguments(index))
      openGroups.push_back('<');
    return;
  case '>':
    closeAngles(1);
    return;
  default:
    return;
  }
}

// Closes the group that opening began, with the template arguments opened
// inside it.
void traceInsertionPoints::closeGroup(char opening) {
  while (!openGroups.empty() && openGroups.back() != opening)
    openGroups.pop_back();
  if (!openGroups.empty())
    openGroups.pop_back();
}

void traceInsertionPoints::closeAngles(int closed) {
  for (int count = 0; count < closed && !openGroups.empty() && openGroups.back() == '<'; ++count)
    openGroups.pop_back();
}

std::vector<traceInsertion> traceInsertionPoints::find() {
  std::size_t statementBegin = 0;
  for (std::size_t index = 0; index < tokens.size(); ++index) {
    const layoutToken token = tokens[index];
    if (token.kind == layoutTokenKind::identifier && layoutGroups::isText(token.text, "operator")) {
      std::string ignored;
      index = operatorNameEnd(index, tokens.size(), ignored) - 1;
      continue;
    }
    if (token.kind == layoutTokenKind::punctuator)
      walkPunctuator(token.text, index, statementBegin);
  }
  dropConstantLambdas();
  return insertions;
}

void traceInsertionPoints::collectGroup(std::size_t first, std::size_t last,
                                        std::unordered_set<std::string_view>& names) const {
  for (std::size_t index = first; index <= last && index < tokens.size(); ++index) {
    if (groups.isIdentifier(index))
      names.insert(groups.text(index));
  }
}

// The end of the declaration that a constant word at from governs: its
// ";", or the "}" of a body or list it opens.
std::size_t traceInsertionPoints::constantStatementEnd(std::size_t from) const {
  for (std::size_t index = from; index < tokens.size(); ++index) {
    if (groups.isToken(index, ";") || groups.isToken(index, "}"))
      return index;
    if (groups.isToken(index, "{"))
      return groups.matchingBrace(index);
    if (groups.isToken(index, "(") || groups.isToken(index, "["))
      index = groups.groupEnd(index, tokens.size());
  }
  return tokens.size();
}

bool traceInsertionPoints::startsConstantContext(std::size_t index) const {
  if (!groups.isIdentifier(index))
    return false;
  const std::string_view word = groups.text(index);
  return isConstantWord(word) || word == "enum" || macros.isConstant(word);
}

// The ":" that ends the case label at label.
std::size_t traceInsertionPoints::caseLabelEnd(std::size_t label) const {
  std::size_t end = label;
  while (end < tokens.size() && !groups.isToken(end, ":"))
    ++end;
  return end;
}

// The names the file uses where a constant expression is needed.
std::unordered_set<std::string_view> traceInsertionPoints::constantUses() const {
  std::unordered_set<std::string_view> names;
  for (std::size_t index = 0; index < tokens.size(); ++index) {
    std::size_t last = index;
    if (groups.isIdentifier(index) && groups.isToken(index + 1, "(") &&
        isIn(groups.text(index), std::begin(constantGroupWords), std::end(constantGroupWords)))
      last = groups.groupEnd(index + 1, tokens.size());
    else if (groups.isWord(index, "case"))
      last = caseLabelEnd(index);
    else if (startsConstantContext(index))
      last = constantStatementEnd(index);
    else if (groups.opensTemplateArguments(index))
      last = groups.groupEnd(index, tokens.size());
    if (last == index)
      continue;
    collectGroup(index, last, names);
    index = last;
  }
  return names;
}

// A lambda whose variable a constant expression uses must stay a literal
// function: it loses its statement, and so does everything inside it.
void traceInsertionPoints::dropConstantLambdas() {
  bool candidates = false;
  for (const tracedBody& body : bodies)
    candidates = candidates || !body.lambdaVariable.empty();
  if (!candidates)
    return;
  const std::unordered_set<std::string_view> uses = constantUses();
  std::vector<traceInsertion> kept;
  std::size_t droppedUntil = 0;
  bool dropping = false;
  for (std::size_t at = 0; at < insertions.size(); ++at) {
    const tracedBody& body = bodies[at];
    if (dropping && body.open < droppedUntil)
      continue;
    dropping = !body.lambdaVariable.empty() && uses.count(body.lambdaVariable) > 0;
    droppedUntil = body.close;
    if (!dropping)
      kept.push_back(insertions[at]);
  }
  insertions.swap(kept);
}

#ifdef TEST_TRACEINSERTIONPOINTS
#include <iostream>

int main() {
  const std::string source = "struct A { A(int x) : v{x} {} int v; };\nint f() { if (true) { return 1; } return 0; }\n";
  layoutTokens tokens(source);
  layoutMacros macros;
  macros.settle();
  traceInsertionPoints points(tokens, macros, tokens.branchStarts());
  const std::vector<traceInsertion> found = points.find();
  for (const traceInsertion& insertion : found)
    std::cout << insertion.offset << ": " << insertion.name << "\n";
  return 0;
}
#endif
