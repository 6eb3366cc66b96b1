// layoutAnnotator.cpp: splices the runtime's lines into the original text.
//
// Module Operations: the tracing statement declares a tracer under a name
//   that holds a double underscore, which no program may declare, so it
//   cannot clash with the program's own names; its type is named from the
//   global namespace, so no name of the program hides it either. A nested
//   body's tracer has a name of its own, so it hides no other (-Wshadow).
//   Bytes that a string literal cannot hold as they are come out as
//   three-digit octal escapes, which never run into the byte after them;
//   the second of two question marks is escaped, so no trigraph forms.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "layoutAnnotator.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "layoutTokens.h"
#include "platformFiles.h"
#include "traceInsertionPoints.h"

namespace {

const char* const byteOrderMark = "\xEF\xBB\xBF";

// A tracing statement's bytes beside its name (48 at a nesting below 100),
// with room for a few escapes.
const std::size_t tracingStatementSize = 64;

std::string octalEscape(unsigned char byte) {
  std::string escape = "\\";
  escape += static_cast<char>('0' + (byte >> 6));
  escape += static_cast<char>('0' + ((byte >> 3) & 7));
  escape += static_cast<char>('0' + (byte & 7));
  return escape;
}

}  // namespace

layoutAnnotator::layoutAnnotator(const std::string& sourcePath) : sourcePath(sourcePath), runMacros(nullptr) {}

layoutAnnotator::layoutAnnotator(const std::string& sourcePath, const layoutMacros& runMacros)
    : sourcePath(sourcePath), runMacros(&runMacros) {}

std::string layoutAnnotator::escapeCString(const std::string& bytes) {
  std::string escaped;
  for (char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
      escaped += '\\';
    if (c == '\n')
      escaped += "\\n";
    else if (c == '?' && !escaped.empty() && escaped.back() == '?')
      escaped += "\\?";
    else if (c == '\t')
      escaped += "\\t";
    else if (byte < 0x20 || byte == 0x7F)
      escaped += octalEscape(byte);
    else
      escaped += c;
  }
  return escaped;
}

std::string layoutAnnotator::tracingStatement(const std::string& functionName, unsigned nesting) {
  const std::string number = nesting > 1 ? std::to_string(nesting) : std::string();
  return "::stylewarden::tracer stylewarden__tracer" + number + "(\"" + escapeCString(functionName) + "\");";
}

std::string layoutAnnotator::prefix(bool ownAllocationFunctions) const {
  const std::string own = ownAllocationFunctions ? "#define STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS\n" : "";
  return own + "#include <stylewarden/tracer.h>\n#include <stylewarden/OverloadNewAndDelete.h>\n#line 1 \"" +
         escapeCString(sourcePath) + "\"\n";
}

std::string layoutAnnotator::annotate(const std::string& text) const {
  const std::string mark = byteOrderMark;
  const bool marked = text.compare(0, mark.size(), mark) == 0;
  layoutTokens tokens(text);
  layoutMacros ownMacros;
  if (runMacros == nullptr) {
    ownMacros.addDirectives(text, tokens.directiveSpans());
    ownMacros.settle();
  }
  const std::vector<std::size_t> branchStarts = tokens.branchStarts();
  traceInsertionPoints points(tokens, runMacros == nullptr ? ownMacros : *runMacros, branchStarts);
  const std::vector<traceInsertion> insertions = points.find();
  const std::string lead = prefix(points.definesAllocationFunctions());
  // Room for the whole copy at once: a string that doubles as it grows holds
  // the old and the new buffer together, half as much again as the copy.
  std::size_t statements = 0;
  for (const traceInsertion& insertion : insertions)
    statements += tracingStatementSize + insertion.name.size();
  std::string annotated;
  annotated.reserve(text.size() + lead.size() + statements);
  annotated = marked ? mark : "";
  annotated += lead;
  std::size_t copied = marked ? mark.size() : 0;
  for (const traceInsertion& insertion : insertions) {
    annotated.append(text, copied, insertion.offset - copied);
    annotated += tracingStatement(insertion.name, insertion.nesting);
    copied = insertion.offset;
  }
  annotated.append(text, copied, std::string::npos);
  return annotated;
}

// Only a regular file is read: a named pipe would wait for a writer for
// ever, and a device such as /dev/zero never ends.
std::string layoutAnnotator::annotatedCopyOf(const std::string& sourcePath, const layoutMacros& runMacros,
                                             bool& fromDisk) {
  std::unique_ptr<char[]> held;
  std::size_t size = 0;
  if (!PlatformFiles::readRegularFile(sourcePath, held, size, fromDisk))
    throw std::runtime_error("can't open " + sourcePath);
  const std::string text(held.get(), size);
  held.reset();
  return layoutAnnotator(sourcePath, runMacros).annotate(text);
}

#ifdef TEST_LAYOUTANNOTATOR
#include <iostream>

int main() {
  layoutAnnotator annotator("/src/demo.cpp");
  std::cout << annotator.annotate("int twice(int n) {\n  return 2 * n;\n}\n");
  return 0;
}
#endif
