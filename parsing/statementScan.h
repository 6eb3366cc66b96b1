// statementScan.h: one pass over a semi-expression that finds the tokens the
//   rules ask about, shared by every rule the Parser offers it to.
//
// Module Operations: take walks the tokens once and keeps where "(", ")",
//   "{", "}", "::", class, enum, struct, virtual, the first override or
//   final and the first control keyword first occur, the last ":" and the
//   last ";" or ":", whether a ":" follows a ")" (line ends between them
//   allowed), and whether a control keyword comes right before the first
//   "(". The Parser forgets the scan at each semi-expression;
//   refresh re-takes it when a rule has edited the collection since, except
//   for trimFront, whose result the scan also describes: positions are kept
//   as of the untrimmed list and shifted by the line ends trimmed away.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef STATEMENTSCAN_H
#define STATEMENTSCAN_H

#include <string_view>

#include "ITokCollection.h"
#include "semiexp.h"
#include "tokenView.h"

class StatementScan {
public:
  enum Mark {
    openParen,
    closeParen,
    openBrace,
    closeBrace,
    scopeOperator,
    classWord,
    enumWord,
    structWord,
    virtualWord,
    overrideWord,
    controlWord,
    markCount
  };

  StatementScan();
  void forget();
  void refresh(ITokCollection* pTc);
  int length() const;
  int first(Mark mark) const;
  bool holds(Mark mark) const;
  int lastColon() const;
  int lastStop() const;
  bool colonAfterCloseParen() const;
  bool controlKeywordBeforeParen() const;
  bool endsWith(char punctuator) const;
  int firstShown() const;

private:
  void take(ITokCollection* pTc);
  bool stillDescribes(ITokCollection* pTc);
  template <class Tokens>
  void walk(const Tokens& toks, int length);
  static std::string_view tokenOf(const SemiExp& semi, int n);
  static std::string_view tokenOf(const TokenView& se, int n);
  void noteWord(unsigned char kind, std::string_view tok, int at);
  void mark(Mark which, int at);

  ITokCollection* source;
  // The collection when it is a SemiExp, read in place; else null.
  SemiExp* inPlace;
  bool taken;
  // The collection as taken: its length, the leading line ends, and the
  // first, first shown and last token texts, which tell an edit apart.
  int count;
  int lead;
  const char* firstData;
  const char* firstShownData;
  const char* lastData;
  // The line ends trimmed away since the scan was taken (0 or lead).
  int shift;
  int firstAt[markCount];
  int lastColonAt;
  int lastStopAt;
  bool colonAfterParen;
  bool controlBeforeParen;
  char lastPunctuator;
};

// The next refresh takes the scan again, whatever the collection holds.
inline void StatementScan::forget() { taken = false; }

inline void StatementScan::refresh(ITokCollection* pTc) {
  if (!stillDescribes(pTc))
    take(pTc);
}

// Only a SemiExp is trusted between refreshes. While its census is trusted,
// its tokens were changed by no caller, so an edit shows in its length or in
// where its first or last token lies: the list as taken (nothing edited), or
// the list without its leading line ends (trimFront). A token handed out for
// change makes the census untrusted, and then every refresh re-takes.
inline bool StatementScan::stillDescribes(ITokCollection* pTc) {
  if (!taken || pTc != source || inPlace == nullptr)
    return false;
  if (inPlace->getCensus() == nullptr)
    return false;
  const int now = inPlace->length();
  if (now == 0 || inPlace->tokenAt(now - 1).data() != lastData)
    return false;
  const char* firstNow = inPlace->tokenAt(0).data();
  if (now == count && firstNow == firstData) {
    shift = 0;
    return true;
  }
  if (now == count - lead && firstNow == firstShownData) {
    shift = lead;
    return true;
  }
  return false;
}

inline int StatementScan::length() const { return count - shift; }

// The index of the first token of the kind, or length() when there is none.
inline int StatementScan::first(Mark mark) const {
  const int at = firstAt[mark];
  return at < count ? at - shift : count - shift;
}

inline bool StatementScan::holds(Mark mark) const { return firstAt[mark] < count; }

// -1 when there is none.
inline int StatementScan::lastColon() const { return lastColonAt < 0 ? -1 : lastColonAt - shift; }

inline int StatementScan::lastStop() const { return lastStopAt < 0 ? -1 : lastStopAt - shift; }

// Some ":" comes after a ")" with nothing but line ends between them.
inline bool StatementScan::colonAfterCloseParen() const { return colonAfterParen; }

// The token before the first "(" is a control keyword (if, for, while,
// switch, catch); false when there is no such token.
inline bool StatementScan::controlKeywordBeforeParen() const { return controlBeforeParen; }

// The last token is the one character punctuator ("{", "}" or ";").
inline bool StatementScan::endsWith(char punctuator) const {
  return length() > 0 && lastPunctuator == punctuator;
}

// The first token that is not "\n", or 0 when every token is one.
inline int StatementScan::firstShown() const { return lead < count ? lead - shift : 0; }

#endif
