// statementScan.cpp: the shared pass over a semi-expression and the test
//   that tells whether it still describes the collection.
//
// Module Operations: each token is classified by its size and then its
//   first character, so most tokens cost one switch and no compare. A
//   SemiExp is read in place; any other collection is re-taken on every
//   refresh, as nothing tells its edits.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "statementScan.h"

#include <typeinfo>
#include <vector>

#include "semiexp.h"
#include "tokenText.h"
#include "tokenView.h"

StatementScan::StatementScan()
    : source(nullptr), inPlace(nullptr), taken(false), count(0), lead(0), firstData(nullptr), firstShownData(nullptr),
      lastData(nullptr), shift(0), firstAt(), lastColonAt(-1), lastStopAt(-1), colonAfterParen(false),
      controlBeforeParen(false), lastPunctuator(0) {}

// What a token of up to seven characters may be, by its size and first
// character: 0 for a token the rules never look for, which is most of them.
enum TokenKind {
  plainToken,
  openParenToken,
  closeParenToken,
  openBraceToken,
  closeBraceToken,
  semicolonToken,
  colonToken,
  twoColonToken,
  ifWord,
  forWord,
  enumToken,
  cWord,
  whileWord,
  sWord,
  virtualToken,
  finalToken,
  overrideToken,
  newlineToken
};

static const std::size_t longestKnown = 8;

static std::vector<unsigned char> buildKindTable() {
  std::vector<unsigned char> kinds((longestKnown + 1) * 256, plainToken);
  const char* const single = "(){};:\n";
  const TokenKind singleKinds[] = {openParenToken, closeParenToken, openBraceToken, closeBraceToken,
                                   semicolonToken, colonToken, newlineToken};
  for (int i = 0; i < 7; ++i)
    kinds[256 + static_cast<unsigned char>(single[i])] = static_cast<unsigned char>(singleKinds[i]);
  kinds[2 * 256 + ':'] = twoColonToken;
  kinds[2 * 256 + 'i'] = ifWord;
  kinds[3 * 256 + 'f'] = forWord;
  kinds[4 * 256 + 'e'] = enumToken;
  kinds[5 * 256 + 'c'] = cWord;
  kinds[5 * 256 + 'f'] = finalToken;
  kinds[5 * 256 + 'w'] = whileWord;
  kinds[6 * 256 + 's'] = sWord;
  kinds[7 * 256 + 'v'] = virtualToken;
  kinds[8 * 256 + 'o'] = overrideToken;
  return kinds;
}

// Built once and shared by every scan.
static const unsigned char* kindTable() {
  static const std::vector<unsigned char> kinds = buildKindTable();
  return kinds.data();
}

void StatementScan::take(ITokCollection* pTc) {
  source = pTc;
  taken = true;
  shift = 0;
  inPlace = typeid(*pTc) == typeid(SemiExp) ? static_cast<SemiExp*>(pTc) : nullptr;
  if (inPlace != nullptr) {
    walk(*inPlace, inPlace->length());
    return;
  }
  const TokenView se(pTc);
  walk(se, se.length());
}

std::string_view StatementScan::tokenOf(const SemiExp& semi, int n) { return semi.tokenAt(n); }

std::string_view StatementScan::tokenOf(const TokenView& se, int n) { return se[n]; }

void StatementScan::mark(Mark which, int at) {
  if (firstAt[which] == count)
    firstAt[which] = at;
}

// Tokens of a SemiExp are read in place, any other collection's through a
// view. The loop keeps its state in locals: most tokens are of no kind and
// cost one table look-up.
template <class Tokens>
void StatementScan::walk(const Tokens& toks, int length) {
  count = length;
  lead = 0;
  while (lead < count && isToken(tokenOf(toks, lead), "\n"))
    ++lead;
  for (int i = 0; i < markCount; ++i)
    firstAt[i] = count;
  firstData = count > 0 ? tokenOf(toks, 0).data() : nullptr;
  firstShownData = lead < count ? tokenOf(toks, lead).data() : nullptr;
  lastData = count > 0 ? tokenOf(toks, count - 1).data() : nullptr;
  const unsigned char* const kinds = kindTable();
  int stopAt = -1;
  int colonAt = -1;
  bool afterCloseParen = false;
  bool colonAfter = false;
  for (int i = lead; i < count; ++i) {
    const std::string_view tok = tokenOf(toks, i);
    const std::size_t size = tok.size();
    const unsigned char kind = size <= longestKnown ? kinds[size * 256 + static_cast<unsigned char>(tok.data()[0])] : 0;
    const bool closesParen = kind == closeParenToken;
    switch (kind) {
    case plainToken:
      break;
    case openParenToken:
      mark(openParen, i);
      break;
    case closeParenToken:
      mark(closeParen, i);
      break;
    case openBraceToken:
      mark(openBrace, i);
      break;
    case closeBraceToken:
      mark(closeBrace, i);
      break;
    case semicolonToken:
      stopAt = i;
      break;
    case colonToken:
      stopAt = i;
      colonAt = i;
      colonAfter = colonAfter || afterCloseParen;
      break;
    case newlineToken:
      // A line end between ")" and ":" still puts the ":" after the ")".
      continue;
    default:
      noteWord(kind, tok, i);
      break;
    }
    afterCloseParen = closesParen;
  }
  lastStopAt = stopAt;
  lastColonAt = colonAt;
  colonAfterParen = colonAfter;
  const int paren = firstAt[openParen];
  controlBeforeParen = paren > 0 && paren < count && isControlKeyword(tokenOf(toks, paren - 1));
  lastPunctuator = 0;
  if (count > 0 && tokenOf(toks, count - 1).size() == 1)
    lastPunctuator = tokenOf(toks, count - 1)[0];
}

void StatementScan::noteWord(unsigned char kind, std::string_view tok, int at) {
  switch (kind) {
  case twoColonToken:
    if (isToken(tok, "::"))
      mark(scopeOperator, at);
    return;
  case enumToken:
    if (isToken(tok, "enum"))
      mark(enumWord, at);
    return;
  case cWord:
    if (isToken(tok, "class"))
      mark(classWord, at);
    else if (isToken(tok, "catch"))
      mark(controlWord, at);
    return;
  case sWord:
    if (isToken(tok, "struct"))
      mark(structWord, at);
    else if (isToken(tok, "switch"))
      mark(controlWord, at);
    return;
  case virtualToken:
    if (isToken(tok, "virtual"))
      mark(virtualWord, at);
    return;
  case finalToken:
    if (isToken(tok, "final"))
      mark(overrideWord, at);
    return;
  case overrideToken:
    if (isToken(tok, "override"))
      mark(overrideWord, at);
    return;
  default:
    if (isControlKeyword(tok))
      mark(controlWord, at);
    return;
  }
}

#ifdef TEST_STATEMENTSCAN
#include <iostream>

int main() {
  Toker toker("\nclass X : public B {\n  X(int a) : B(a) {\n", false);
  SemiExp se(&toker);
  StatementScan scan;
  while (se.get()) {
    scan.forget();
    scan.refresh(&se);
    std::cout << "\n  first ( at " << scan.first(StatementScan::openParen) << ", class at "
              << scan.first(StatementScan::classWord) << ", last : at " << scan.lastColon()
              << ", : after ): " << scan.colonAfterCloseParen();
    se.trimFront();
    scan.refresh(&se);
    std::cout << "; trimmed, class at " << scan.first(StatementScan::classWord);
  }
  std::cout << "\n";
  return 0;
}
#endif
