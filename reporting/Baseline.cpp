// Baseline.cpp: reading, looking up and writing baseline entries.
//
// Module Operations: a line is split at its three tabs; the path and the
//   entry are unescaped, the rule id looked up, the occurrence read as a
//   number from 1. A line end of CR LF (a file edited on Windows) reads as
//   LF: a written line never ends with a raw CR.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "Baseline.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "FileHandler.h"
#include "InputError.h"
#include "findingIdentity.h"
#include "inputText.h"
#include "platformFiles.h"

static const char* const headerLine =
    "# stylewarden baseline: path, rule id, entry, occurrence, tab-separated; made by --write-baseline\n";

// The four fields of a line, as views into it; false for another count.
static bool fieldsOf(std::string_view line, std::string_view (&fields)[4]) {
  std::size_t start = 0;
  for (std::size_t field = 0; field < 4; ++field) {
    const std::size_t tab = line.find('\t', start);
    if ((tab == std::string_view::npos) != (field == 3))
      return false;
    fields[field] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    start = tab + 1;
  }
  return true;
}

// A field's text: most hold no escape and are taken as they are.
static bool fieldText(std::string_view field, std::string& text) {
  if (field.find('\\') == std::string_view::npos) {
    text.assign(field.data(), field.size());
    return true;
  }
  return unescapeField(std::string(field), text);
}

// A number from 1, of at most nine digits; 0 for anything else.
static int occurrenceOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 9 || digits[0] == '0')
    return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

static int ruleOf(std::string_view id, const RuleDescriptions& rules) {
  for (std::size_t i = 0; i < rules.size(); ++i)
    if (id == rules[i].id)
      return static_cast<int>(i);
  return -1;
}

Baseline::Baseline() : folder(), files(), entries(0), lastPathField(), lastFile(nullptr) {}

Baseline Baseline::emptyAt(const std::string& fullPath) {
  Baseline baseline;
  baseline.folder = fullPath.substr(0, fullPath.rfind('/'));
  if (baseline.folder.empty())
    baseline.folder = "/";
  return baseline;
}

Baseline Baseline::read(const std::string& path, const RuleDescriptions& rules) {
  std::string text;
  if (!readInputText(path, text))
    throw InputError("can't read the baseline " + path);
  FileHandler fh;
  Baseline baseline = emptyAt(fh.getFullPath(path));
  baseline.readText(text, path, rules);
  return baseline;
}

void Baseline::readText(const std::string& text, const std::string& shownPath, const RuleDescriptions& rules) {
  const std::string_view all(text);
  lastFile = nullptr;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos)
      end = all.size();
    std::string_view line = all.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!line.empty() && line[0] != '#')
      readLine(line, shownPath, lineNumber, rules);
  }
  lastFile = nullptr;
}

void Baseline::readLine(std::string_view line, const std::string& shownPath, std::size_t lineNumber,
                        const RuleDescriptions& rules) {
  std::string_view fields[4];
  if (!fieldsOf(line, fields))
    throw inputErrorAt(shownPath, lineNumber, "not a baseline entry (path, rule id, entry, occurrence, tab-separated)");
  if (fields[0].empty())
    throw inputErrorAt(shownPath, lineNumber, "a line without a path");
  const int rule = ruleOf(fields[1], rules);
  if (rule < 0)
    throw inputErrorAt(shownPath, lineNumber, "unknown rule id: " + std::string(fields[1]));
  const int occurrence = occurrenceOf(fields[3]);
  if (occurrence == 0)
    throw inputErrorAt(shownPath, lineNumber, "the occurrence must be a number from 1: " + std::string(fields[3]));
  // The lines of a file follow each other: its entries are looked up once.
  if (lastFile == nullptr || fields[0] != lastPathField) {
    std::string path;
    if (!fieldText(fields[0], path))
      throw inputErrorAt(shownPath, lineNumber, "a path or entry with an unknown escape");
    lastFile = &files[path];
    lastPathField.assign(fields[0].data(), fields[0].size());
  }
  // Without an escape in the entry, the rest of the line is the key itself.
  std::string key;
  if (fields[2].find('\\') == std::string_view::npos)
    key.assign(fields[1].data(), line.data() + line.size() - fields[1].data());
  else {
    std::string entry;
    if (!fieldText(fields[2], entry))
      throw inputErrorAt(shownPath, lineNumber, "a path or entry with an unknown escape");
    key = identityKey(std::string(fields[1]), entry, occurrence);
  }
  if (lastFile->ruleOfKey.emplace(std::move(key), rule).second)
    ++entries;
}

const std::string& Baseline::getFolder() const { return folder; }

const BaselineFileEntries* Baseline::entriesOf(const std::string& relativePath) const {
  auto found = files.find(relativePath);
  return found == files.end() ? nullptr : &found->second;
}

std::size_t Baseline::entryCount() const { return entries; }

// Path, rule id and entry as text, then the occurrence as a number.
static bool sortsBefore(const std::string& left, const std::string& right) {
  const std::size_t leftCut = left.rfind('\t');
  const std::size_t rightCut = right.rfind('\t');
  const int order = left.compare(0, leftCut, right, 0, rightCut);
  if (order != 0)
    return order < 0;
  return occurrenceOf(std::string_view(left).substr(leftCut + 1)) <
         occurrenceOf(std::string_view(right).substr(rightCut + 1));
}

void Baseline::write(const std::string& path, std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end(), sortsBefore);
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string text = headerLine;
  for (const std::string& line : lines)
    text += line + "\n";
  if (!PlatformFiles::replaceFile(path, text))
    throw std::runtime_error("can't write " + path);
}

#ifdef TEST_BASELINE
#include <iostream>

#include "ruleDescription.h"

// Two entries of one file read back, and a line that is not an entry.
int main() {
  RuleDescriptions rules;
  RuleDescription globals = RuleDescription();
  globals.id = "a-rule";
  rules.push_back(globals);
  Baseline baseline;
  baseline.readText("# a comment\nsrc/a.cpp\ta-rule\tint g = 0 ;\t1\nsrc/a.cpp\ta-rule\tint g = 0 ;\t2\n",
                    "demo.txt", rules);
  std::cout << "\n  entries: " << baseline.entryCount()
            << "  of src/a.cpp: " << baseline.entriesOf("src/a.cpp")->ruleOfKey.size();
  try {
    baseline.readText("src/a.cpp a-rule\n", "bad.txt", rules);
  } catch (const InputError& error) {
    std::cout << "\n  " << error.what();
  }
  std::cout << "\n";
  return 0;
}
#endif
