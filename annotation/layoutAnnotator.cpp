// layoutAnnotator.cpp: splices the runtime's lines into the original text.
//
// Module Operations: the tracing statement declares a tracer under a name
//   that holds a double underscore, which no program may declare, so it
//   cannot clash with the program's own names. Bytes that a string literal
//   cannot hold as they are come out as three-digit octal escapes, which
//   never run into the byte after them.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "layoutAnnotator.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "layoutScanner.h"
#include "platformFiles.h"
#include "traceInsertionPoints.h"

namespace {

const char* const byteOrderMark = "\xEF\xBB\xBF";

std::string octalEscape(unsigned char byte) {
  std::string escape = "\\";
  escape += static_cast<char>('0' + (byte >> 6));
  escape += static_cast<char>('0' + ((byte >> 3) & 7));
  escape += static_cast<char>('0' + (byte & 7));
  return escape;
}

}  // namespace

layoutAnnotator::layoutAnnotator(const std::string& sourcePath) : sourcePath(sourcePath) {}

std::string layoutAnnotator::escapeCString(const std::string& bytes) {
  std::string escaped;
  for (char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
      escaped += '\\';
    if (c == '\n')
      escaped += "\\n";
    else if (c == '\t')
      escaped += "\\t";
    else if (byte < 0x20 || byte == 0x7F)
      escaped += octalEscape(byte);
    else
      escaped += c;
  }
  return escaped;
}

std::string layoutAnnotator::tracingStatement(const std::string& functionName) {
  return "tracer stylewarden__tracer(\"" + escapeCString(functionName) + "\");";
}

std::string layoutAnnotator::prefix() const {
  return "#include \"../Helper/tracer.h\"\n#include \"../Helper/OverloadNewAndDelete.h\"\n#line 1 \"" +
         escapeCString(sourcePath) + "\"\n";
}

std::string layoutAnnotator::annotate(const std::string& text) const {
  const std::string mark = byteOrderMark;
  const bool marked = text.compare(0, mark.size(), mark) == 0;
  std::string annotated = marked ? mark : "";
  annotated += prefix();
  layoutScanner scanner(text);
  const std::vector<layoutToken> tokens = scanner.scan();
  traceInsertionPoints points(tokens);
  const std::vector<traceInsertion> insertions = points.find();
  std::size_t copied = marked ? mark.size() : 0;
  for (const traceInsertion& insertion : insertions) {
    annotated.append(text, copied, insertion.first - copied);
    annotated += tracingStatement(insertion.second);
    copied = insertion.first;
  }
  annotated.append(text, copied, std::string::npos);
  return annotated;
}

// Only a regular file is read: a named pipe would wait for a writer for
// ever, and a device such as /dev/zero never ends.
std::string layoutAnnotator::annotatedCopyOf(const std::string& sourcePath, bool& fromDisk) {
  std::unique_ptr<char[]> held;
  std::size_t size = 0;
  if (!PlatformFiles::readRegularFile(sourcePath, held, size, fromDisk))
    throw std::runtime_error("can't open " + sourcePath);
  const std::string text(held.get(), size);
  held.reset();
  return layoutAnnotator(sourcePath).annotate(text);
}

#ifdef TEST_LAYOUTANNOTATOR
#include <iostream>

int main() {
  layoutAnnotator annotator("/src/demo.cpp");
  std::cout << annotator.annotate("int twice(int n) {\n  return 2 * n;\n}\n");
  return 0;
}
#endif
