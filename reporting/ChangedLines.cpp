// ChangedLines.cpp: reading the hunks of a unified diff.
//
// Module Operations: a hunk "@@ -a,b +c,d @@" holds b old and d new
//   lines; its body is read by those counts, so a removed line that reads
//   "--- x" is never taken for a file header. Within it a "+" line is an
//   added line of the new side, a " " line a line kept, a "-" line one
//   removed, a "\" line a remark ("No newline at end of file"). A diff of
//   no context (-U0) has added lines only.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ChangedLines.h"

#include "FileHandler.h"
#include "InputError.h"
#include "inputText.h"

static bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A C-quoted path as git writes one ("b/a\tb.cpp" with octal escapes).
static std::string unquoted(const std::string& quoted) {
  std::string path;
  for (std::size_t at = 1; at < quoted.size() && quoted[at] != '"'; ++at) {
    if (quoted[at] != '\\' || at + 1 >= quoted.size()) {
      path += quoted[at];
      continue;
    }
    const char letter = quoted[++at];
    if (letter >= '0' && letter <= '7') {
      int value = 0;
      for (int digits = 0; digits < 3 && at < quoted.size() && quoted[at] >= '0' && quoted[at] <= '7'; ++digits)
        value = value * 8 + (quoted[at++] - '0');
      --at;
      path += static_cast<char>(value);
    } else
      path += letter == 't' ? '\t' : letter == 'n' ? '\n' : letter == 'r' ? '\r' : letter;
  }
  return path;
}

// The path of a "--- " or "+++ " line, without git's "a/" or "b/".
static std::string headerPath(const std::string& line) {
  std::string path = line.substr(4);
  if (!path.empty() && path[0] == '"')
    path = unquoted(path);
  else
    path = path.substr(0, path.find('\t'));
  if (startsWith(path, "a/") || startsWith(path, "b/"))
    path = path.substr(2);
  return path;
}

// Reads "start[,count]" from at; false when it is not there.
static bool readRange(const std::string& line, std::size_t& at, long& start, long& count) {
  std::size_t digits = 0;
  start = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9' && digits < 9) {
    start = start * 10 + (line[at++] - '0');
    ++digits;
  }
  if (digits == 0)
    return false;
  count = 1;
  if (at >= line.size() || line[at] != ',')
    return true;
  ++at;
  count = 0;
  digits = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9' && digits < 9) {
    count = count * 10 + (line[at++] - '0');
    ++digits;
  }
  return digits > 0;
}

// "@@ -a[,b] +c[,d] @@": the old count, the new start and the new count.
static bool readHunkHeader(const std::string& line, long& oldCount, long& newStart, long& newCount) {
  std::size_t at = 3;
  long oldStart = 0;
  if (!startsWith(line, "@@ -") || !readRange(line, ++at, oldStart, oldCount))
    return false;
  if (line.compare(at, 2, " +") != 0)
    return false;
  at += 2;
  return readRange(line, at, newStart, newCount) && line.compare(at, 3, " @@") == 0;
}

bool FileChanges::holds(int line) const {
  for (const std::pair<int, int>& run : runs)
    if (run.first <= line && line <= run.second)
      return true;
  return false;
}

ChangedLines::ChangedLines() : files(), current(nullptr) {}

ChangedLines ChangedLines::read(const std::string& path) {
  std::string text;
  if (!readInputText(path, text))
    throw InputError("can't read the diff " + path);
  ChangedLines changed;
  changed.readText(text, path == "-" ? std::string("standard input") : path);
  return changed;
}

void ChangedLines::startFile(const std::string& oldPath, const std::string& newPath) {
  current = nullptr;
  if (newPath == "/dev/null" || newPath.empty())
    return;
  FileHandler fh;
  current = &files[fh.getFullPath(newPath)];
  if (oldPath == "/dev/null")
    current->added = true;
}

void ChangedLines::addLine(int line) {
  if (current == nullptr)
    return;
  if (!current->runs.empty() && current->runs.back().second + 1 == line)
    current->runs.back().second = line;
  else
    current->runs.push_back(std::make_pair(line, line));
}

void ChangedLines::readText(const std::string& text, const std::string& shownPath) {
  std::string oldPath;
  long oldLeft = 0;
  long newLeft = 0;
  long newLine = 0;
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const char mark = line.empty() ? ' ' : line[0];
    if (oldLeft > 0 || newLeft > 0) {
      if (mark == '+' && newLeft > 0) {
        addLine(static_cast<int>(newLine++));
        --newLeft;
      } else if (mark == '-' && oldLeft > 0)
        --oldLeft;
      else if (mark == ' ' && oldLeft > 0 && newLeft > 0) {
        ++newLine;
        --oldLeft;
        --newLeft;
      } else if (mark != '\\')
        throw inputErrorAt(shownPath, lineNumber, "the hunk holds fewer lines than its header says");
    } else if (startsWith(line, "--- "))
      oldPath = headerPath(line);
    else if (startsWith(line, "+++ "))
      startFile(oldPath, headerPath(line));
    else if (startsWith(line, "@@ ")) {
      if (!readHunkHeader(line, oldLeft, newLine, newLeft))
        throw inputErrorAt(shownPath, lineNumber, "not a hunk header: " + line.substr(0, 80));
    }
  }
}

const FileChanges* ChangedLines::changesOf(const std::string& fullPath) const {
  auto found = files.find(fullPath);
  return found == files.end() ? nullptr : &found->second;
}

std::size_t ChangedLines::fileCount() const { return files.size(); }

#ifdef TEST_CHANGEDLINES
#include <iostream>

// The added lines of a diff of no context: one file changed, one added.
int main() {
  ChangedLines changed;
  changed.readText("--- a/x.cpp\n+++ b/x.cpp\n@@ -3 +3,2 @@\n-int a;\n+int b;\n+int c;\n"
                   "--- /dev/null\n+++ b/y.cpp\n@@ -0,0 +1 @@\n+int d;\n",
                   "demo.diff");
  FileHandler fh;
  const FileChanges* x = changed.changesOf(fh.getFullPath("x.cpp"));
  const FileChanges* y = changed.changesOf(fh.getFullPath("y.cpp"));
  std::cout << "\n  x.cpp line 4 changed: " << x->holds(4) << ", line 5: " << x->holds(5)
            << "\n  y.cpp added: " << y->added << "\n";
  return 0;
}
#endif
