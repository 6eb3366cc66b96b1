// layoutMacros.cpp: the #define lines of a run, read through the layout
//   scanner, and what follows from them.
//
// Module Operations: a definition is read from the tokens of its directive:
//   the name, the parameters when a "(" follows the name at once, then the
//   replacement. Macros named in a replacement are followed when settled,
//   so "#define A B" and "#define B constexpr" make A constant; a macro that
//   reaches itself again counts as neither constant nor decoration there.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "layoutMacros.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <thread>
#include <utility>

#include "layoutGroups.h"
#include "layoutScanner.h"
#include "platformFiles.h"

namespace {

const char* const constantWords[] = { "constexpr", "consteval", "constinit" };

// Words a declaration may carry around its name and after its parameters
// without being a type or a name.
const char* const decorationWords[] = { "const", "volatile", "noexcept", "throw", "override", "final", "inline",
  "static", "extern", "virtual", "explicit", "mutable", "thread_local", "register", "__forceinline", "__inline",
  "__inline__", "__restrict", "__restrict__", "__stdcall", "__cdecl", "__fastcall", "__thiscall", "__vectorcall",
  "_Noreturn", "__extension__" };

// Words whose parenthesis belongs to them.
const char* const groupedDecorationWords[] = { "__attribute__", "__attribute", "__declspec", "alignas", "_Alignas",
  "noexcept", "throw", "explicit", "__pragma", "_Pragma" };

// What turns the brace after a macro into anything but a function body.
const char* const noBodyWords[] = { "class", "struct", "union", "enum", "namespace", "typedef", "using" };

// Past this many files a run's include chains are not followed further.
const std::size_t followedFilesLimit = 100000;

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

bool readWhole(const std::string& path, std::string& text) {
  std::unique_ptr<char[]> held;
  std::size_t size = 0;
  bool fromDisk = false;
  if (!PlatformFiles::readRegularFile(path, held, size, fromDisk))
    return false;
  text.assign(held.get(), size);
  return true;
}

std::string fileKey(const std::string& path) {
  const std::string canonical = PlatformFiles::canonicalPath(path);
  return canonical.empty() ? path : canonical;
}

bool isWordIn(std::string_view word, const char* const* first, const char* const* last) {
  return layoutGroups::isOneOf(word, first, last);
}

}  // namespace

layoutMacros::layoutMacros()
    : definitions(), constantNames(), decorationNames(), knownNames(), noBodyNames() {}

void layoutMacros::addText(const std::string& text) {
  layoutScanner scanner(text);
  addDirectives(text, scanner.scanDirectives());
}

void layoutMacros::addDirectives(const std::string& text, const std::vector<layoutSpan>& spans) {
  std::vector<std::string> includes;
  readDirectives(text, spans, includes);
}

// The sources first, on workers threads, each file into a catalogue of its
// own, merged in the order of the list; then what they include, breadth
// first.
void layoutMacros::addSources(const std::vector<std::string>& paths, unsigned workers) {
  std::vector<layoutMacros> parts(paths.size());
  std::vector<std::vector<std::string>> includes(paths.size());
  // A failure stays with its source, so the run fails as one thread would:
  // at the first source in the list's order that could not be read.
  std::vector<std::exception_ptr> failures(paths.size());
  const unsigned threadCount = std::max(1u, std::min<unsigned>(workers, static_cast<unsigned>(paths.size())));
  const auto readShare = [&](unsigned share) {
    for (std::size_t index = share; index < paths.size(); index += threadCount)
      try {
        parts[index].readSource(paths[index], includes[index]);
      } catch (const std::exception&) {
        failures[index] = std::current_exception();
      }
  };
  // A thread the system will not start leaves its share to this one.
  std::vector<std::thread> threads;
  unsigned share = 1;
  try {
    for (; share < threadCount; ++share)
      threads.emplace_back(readShare, share);
  } catch (const std::exception&) {
    for (; share < threadCount; ++share)
      readShare(share);
  }
  readShare(0);
  for (std::thread& thread : threads)
    thread.join();
  for (const std::exception_ptr& failure : failures)
    if (failure)
      std::rethrow_exception(failure);
  std::set<std::string> seen;
  std::vector<std::string> sourceFolders;
  for (std::size_t index = 0; index < paths.size(); ++index) {
    seen.insert(fileKey(paths[index]));
    merge(parts[index]);
    const std::string folder = folderOf(paths[index]);
    if (sourceFolders.empty() || sourceFolders.back() != folder)
      sourceFolders.push_back(folder);
  }
  std::deque<std::pair<std::string, std::vector<std::string>>> waiting;
  for (std::size_t index = 0; index < paths.size(); ++index)
    waiting.push_back(std::make_pair(paths[index], includes[index]));
  while (!waiting.empty() && seen.size() <= followedFilesLimit) {
    const std::string from = waiting.front().first;
    const std::vector<std::string> named = waiting.front().second;
    waiting.pop_front();
    for (const std::string& include : named) {
      const std::string found = findInclude(include, folderOf(from), sourceFolders);
      if (found.empty() || !seen.insert(fileKey(found)).second)
        continue;
      std::vector<std::string> next;
      readSource(found, next);
      waiting.push_back(std::make_pair(found, next));
    }
  }
}

// The file an #include "name" names: beside the including file, else
// beside a source of the run; "" when there is none.
std::string layoutMacros::findInclude(const std::string& name, const std::string& folder,
                                      const std::vector<std::string>& sourceFolders) {
  if (name[0] == '/')
    return PlatformFiles::isFile(name) ? name : std::string();
  if (PlatformFiles::isFile(folder + "/" + name))
    return folder + "/" + name;
  for (const std::string& place : sourceFolders) {
    if (PlatformFiles::isFile(place + "/" + name))
      return place + "/" + name;
  }
  return std::string();
}

// A file that can't be read, or not held, adds nothing.
void layoutMacros::readSource(const std::string& path, std::vector<std::string>& includes) {
  try {
    std::string text;
    if (!readWhole(path, text))
      return;
    layoutScanner scanner(text);
    readDirectives(text, scanner.scanDirectives(), includes);
  } catch (const std::bad_alloc&) {
    includes.clear();
  }
}

void layoutMacros::merge(const layoutMacros& part) {
  for (const auto& entry : part.definitions) {
    std::vector<definition>& made = definitions[entry.first];
    made.insert(made.end(), entry.second.begin(), entry.second.end());
  }
}

// Only #define and #include "..." lines are read; includes collects the
// quoted names.
void layoutMacros::readDirectives(const std::string& text, const std::vector<layoutSpan>& spans,
                                  std::vector<std::string>& includes) {
  for (const layoutSpan& span : spans) {
    std::size_t at = span.first;
    while (at < span.second && (text[at] == ' ' || text[at] == '\t'))
      ++at;
    if (text.compare(at, 6, "define") == 0) {
      addDefinition(text.substr(at, span.second - at));
      continue;
    }
    if (text.compare(at, 7, "include") != 0)
      continue;
    const std::size_t open = text.find('"', at + 7);
    const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close != std::string::npos && close < span.second && close > open + 1)
      includes.push_back(text.substr(open + 1, close - open - 1));
  }
}

void layoutMacros::addDefinition(const std::string& directive) {
  layoutTokens tokens(directive);
  layoutGroups groups(tokens);
  if (tokens.size() < 2 || !groups.isWord(0, "define") || !groups.isIdentifier(1))
    return;
  std::size_t replacement = 2;
  std::set<std::string_view> parameters;
  const std::size_t nameEnd = tokens[1].begin + tokens[1].text.size();
  if (nameEnd < directive.size() && directive[nameEnd] == '(') {
    const std::size_t close = groups.groupEnd(2, tokens.size());
    for (std::size_t index = 3; index < close; ++index)
      parameters.insert(tokens[index].text);
    replacement = close + 1;
  }
  definition made = definition();
  made.plainDecoration = true;
  for (std::size_t index = replacement; index < tokens.size(); ++index) {
    const std::string_view text = tokens[index].text;
    const bool word = groups.isIdentifier(index) && parameters.count(text) == 0;
    made.constantWord = made.constantWord || (word && isWordIn(text, std::begin(constantWords), std::end(constantWords)));
    made.noBody = made.noBody || groups.isToken(index, "=") ||
                  (word && isWordIn(text, std::begin(noBodyWords), std::end(noBodyWords)));
    if (word)
      made.words.push_back(std::string(text));
  }
  // Decoration is read at the top level: a word's parenthesis, an
  // attribute's brackets and a reference qualifier pass.
  for (std::size_t index = replacement; index < tokens.size() && made.plainDecoration; ++index) {
    const std::string_view text = tokens[index].text;
    const bool word = groups.isIdentifier(index) && parameters.count(text) == 0;
    if (word && isWordIn(text, std::begin(groupedDecorationWords), std::end(groupedDecorationWords)) &&
        groups.isToken(index + 1, "(")) {
      index = groups.groupEnd(index + 1, tokens.size());
      continue;
    }
    if (groups.isToken(index, "[") && groups.isToken(index + 1, "[")) {
      index = groups.groupEnd(index, tokens.size());
      continue;
    }
    if (groups.isToken(index, "&") || groups.isToken(index, "&&"))
      continue;
    made.plainDecoration = word && (isWordIn(text, std::begin(decorationWords), std::end(decorationWords)) ||
                                    !layoutGroups::isKeyword(text));
    if (made.plainDecoration && !isWordIn(text, std::begin(decorationWords), std::end(decorationWords)))
      made.decorationReferences.push_back(std::string(text));
  }
  definitions[std::string(tokens[1].text)].push_back(made);
}

bool layoutMacros::settleConstant(const std::string& name, std::map<std::string, settling>& states) const {
  if (name.find("CONSTEXPR") != std::string::npos || name.find("CONSTEVAL") != std::string::npos)
    return true;
  const auto found = definitions.find(name);
  if (found == definitions.end())
    return false;
  settling& state = states[name];
  if (state != settling::open)
    return state == settling::constant;
  state = settling::inProgress;
  bool constant = false;
  for (const definition& made : found->second) {
    constant = constant || made.constantWord;
    for (const std::string& word : made.words)
      constant = constant || (word != name && settleConstant(word, states));
  }
  states[name] = constant ? settling::constant : settling::notConstant;
  return constant;
}

// Every definition decoration, and every other macro it names at its top
// level decoration in turn.
bool layoutMacros::settleDecoration(const std::string& name, std::set<std::string>& visiting) const {
  const auto found = definitions.find(name);
  if (found == definitions.end() || !visiting.insert(name).second)
    return false;
  bool decoration = true;
  for (const definition& made : found->second) {
    decoration = decoration && made.plainDecoration && !made.constantWord;
    for (std::size_t at = 0; decoration && at < made.decorationReferences.size(); ++at)
      decoration = settleDecoration(made.decorationReferences[at], visiting);
  }
  visiting.erase(name);
  return decoration;
}

void layoutMacros::settle() {
  constantNames.clear();
  decorationNames.clear();
  knownNames.clear();
  noBodyNames.clear();
  std::map<std::string, settling> states;
  for (const auto& entry : definitions) {
    const std::string_view name = entry.first;
    knownNames.insert(name);
    if (settleConstant(entry.first, states))
      constantNames.insert(name);
    std::set<std::string> visiting;
    if (settleDecoration(entry.first, visiting))
      decorationNames.insert(name);
    for (const definition& made : entry.second) {
      if (made.noBody)
        noBodyNames.insert(name);
    }
  }
}

bool layoutMacros::isConstant(std::string_view name) const {
  return constantNames.count(name) > 0 || name.find("CONSTEXPR") != std::string_view::npos ||
         name.find("CONSTEVAL") != std::string_view::npos;
}

bool layoutMacros::isDecoration(std::string_view name) const { return decorationNames.count(name) > 0; }

bool layoutMacros::isKnown(std::string_view name) const { return knownNames.count(name) > 0; }

bool layoutMacros::makesNoBody(std::string_view name) const { return noBodyNames.count(name) > 0; }

#ifdef TEST_LAYOUTMACROS
#include <iostream>

int main() {
  layoutMacros macros;
  macros.addText("#define CE constexpr\n#define MY_INLINE CE inline\n#define NOEXCEPT noexcept\n"
                 "# define ALIGNED(n) __attribute__((aligned(n)))\n#define EXPORT\n");
  macros.settle();
  std::cout << "MY_INLINE constant: " << macros.isConstant("MY_INLINE") << "\n"
            << "ALIGNED decoration: " << macros.isDecoration("ALIGNED") << "\n"
            << "EXPORT constant: " << macros.isConstant("EXPORT") << "\n";
  return macros.isConstant("MY_INLINE") && macros.isDecoration("ALIGNED") && !macros.isConstant("EXPORT") ? 0 : 1;
}
#endif
