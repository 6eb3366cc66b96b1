// ruleDescription.cpp: the one-line message of a finding, and a rule's help.
//
// Module Operations: the message is the title, ": " and the entry without
//   its outer blanks, or the entry alone where it already says it all. The
//   help is the rule's texts in one order, with the ways to suppress its
//   findings made from its id: the plain text drops the backticks and
//   indents the example, the Markdown keeps them and fences the example.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ruleDescription.h"

static std::string withoutOuterBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string messageOf(const RuleDescription& rule, const std::string& entry) {
  const std::string trimmed = withoutOuterBlanks(entry);
  if (rule.messageIsEntry)
    return trimmed;
  if (trimmed.empty())
    return rule.title;
  return std::string(rule.title) + ": " + trimmed;
}

static std::string withoutBackticks(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (c != '`')
      plain += c;
  return plain;
}

// Each line that is not empty, four blanks in.
static std::string indented(const std::string& text) {
  std::string lines;
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && c != '\n')
      lines += "    ";
    lines += c;
    lineStart = c == '\n';
  }
  return lines;
}

// How to drop the rule's findings, with code in backticks.
static std::string suppressionHelp(const RuleDescription& rule) {
  const std::string id = rule.id;
  return "A comment holding `stylewarden-allow(" + id + ")` drops the rule's findings on its line, and "
         "standing alone on its line also on the next line; `stylewarden-allow-begin(" + id +
         ")` and a later `stylewarden-allow-end(" + id + ")` drop them on the lines from one to the other; "
         "`stylewarden-allow-file(" + id + ")` anywhere in the file drops them in the whole file; `--disable=" + id +
         "` turns the rule off for a run, and a baseline (`--baseline`) holds the findings a team accepts for now.";
}

std::string ruleHelpText(const RuleDescription& rule) {
  return withoutBackticks(std::string(rule.checks) + "\n\nWhy: " + rule.reason + "\n\nHow to satisfy it: " +
                          rule.remedy) + "\n\n" + indented(rule.example) + "\n\nHow to suppress it: " +
         withoutBackticks(suppressionHelp(rule));
}

std::string ruleHelpMarkdown(const RuleDescription& rule) {
  return std::string(rule.checks) + "\n\n**Why.** " + rule.reason + "\n\n**How to satisfy it.** " + rule.remedy +
         "\n\n```cpp\n" + rule.example + "\n```\n\n**How to suppress it.** " + suppressionHelp(rule);
}

std::vector<std::string> ruleTags(const RuleDescription& rule) {
  std::vector<std::string> tags;
  const std::string list = rule.tags;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos)
      comma = list.size();
    tags.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return tags;
}

#ifdef TEST_RULEDESCRIPTION
#include <iostream>

// The message of an entry under a titled rule and under one whose entry is
// its message.
int main() {
  RuleDescription titled = RuleDescription();
  titled.title = "Non Const Global Data found";
  RuleDescription entryAlone = titled;
  entryAlone.messageIsEntry = true;
  std::cout << "\n  " << messageOf(titled, "  int count = 0 ;") << "\n  " << messageOf(entryAlone, "  f and g  ")
            << "\n  " << messageOf(titled, "") << "\n";
  titled.id = "an-id";
  titled.checks = "No `int` outside a function.";
  titled.reason = "It couples code.";
  titled.remedy = "Make it `const`.";
  titled.example = "const int limit = 3;";
  titled.tags = "maintainability,design";
  std::cout << "\n" << ruleHelpText(titled) << "\n\n" << ruleHelpMarkdown(titled) << "\n\n  tags:";
  for (const std::string& tag : ruleTags(titled))
    std::cout << " " << tag;
  std::cout << "\n";
  return 0;
}
#endif
