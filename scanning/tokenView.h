// tokenView.h: read-only, non-virtual access to the tokens of a collection.
//
// Module Operations: a rule takes a TokenView of the semi-expression it was
//   given and reads and searches it without a virtual call per token. The
//   tokens of a SemiExp are read in place; any other ITokCollection is read
//   once through its interface. A view is valid until the collection changes.
//   With the census of a SemiExp, most searches for absent tokens end at once.
// Build Process: part of the stylewarden_scanning library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TOKENVIEW_H
#define TOKENVIEW_H

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "ITokCollection.h"
#include "semiexp.h"
#include "tokenCensus.h"
#include "tokenLocation.h"
#include "tokenText.h"

class TokenView {
public:
  TokenView(ITokCollection* pTc);
  int length() const;
  std::string_view operator[](int n) const;
  template <std::size_t N>
  int find(const char (&text)[N]) const;
  template <std::size_t N>
  int findFrom(const char (&text)[N], int start) const;
  template <std::size_t N>
  bool mayHold(const char (&text)[N]) const;
  template <std::size_t N>
  bool mayContain(const char (&text)[N]) const;
  bool mayHoldControlKeyword() const;
  bool mayChangeScopes() const;
  bool mayHoldAnyOf(const TokenCensus::SlotSet& set) const;

private:
  void gather();

  ITokCollection* source;
  const SemiExp* inPlace;
  const TokenCensus* census;
  std::vector<const std::string*> gathered;
  int count;
};

// SemiExp is final, so comparing the dynamic type is enough.
inline TokenView::TokenView(ITokCollection* pTc)
    : source(pTc), inPlace(nullptr), census(nullptr), gathered(), count(0) {
  if (typeid(*pTc) != typeid(SemiExp)) {
    count = pTc->length();
    gather();
    return;
  }
  SemiExp* semi = static_cast<SemiExp*>(pTc);
  inPlace = semi;
  count = semi->length();
  census = semi->getCensus();
}

inline int TokenView::length() const { return count; }

// An index out of range goes to the collection itself, so it fails exactly
// as the collection's own operator[] does.
inline std::string_view TokenView::operator[](int n) const {
  if (n < 0 || n >= count)
    return (*source)[n];
  if (inPlace != nullptr)
    return inPlace->tokenAt(n);
  return *gathered[n];
}

// The index of the first token equal to text, or length() if none is.
template <std::size_t N>
inline int TokenView::find(const char (&text)[N]) const {
  return findFrom(text, 0);
}

// The index of the first token from start on equal to text, or length().
template <std::size_t N>
inline int TokenView::findFrom(const char (&text)[N], int start) const {
  if (!mayHold(text))
    return count;
  for (int i = start < 0 ? 0 : start; i < count; ++i) {
    const std::string_view tok = (*this)[i];
    if (sizeAndFirstMatch(tok, N - 1, text[0]))
      if (N <= 2 || std::memcmp(tok.data(), text, N - 1) == 0)
        return i;
  }
  return count;
}

// False only when no token equal to text can be present.
template <std::size_t N>
inline bool TokenView::mayHold(const char (&text)[N]) const {
  return census == nullptr || census->mayHold(text, N - 1);
}

// False only when no token can hold text anywhere in it.
template <std::size_t N>
inline bool TokenView::mayContain(const char (&text)[N]) const {
  return census == nullptr || census->mayContain(text, N - 1);
}

// False only when none of for, while, switch, if and catch can be present.
inline bool TokenView::mayHoldControlKeyword() const {
  return mayHold("if") || mayHold("for") || mayHold("while") || mayHold("switch") || mayHold("catch");
}

// Where token n of the collection starts in its file: known for a SemiExp
// only, line 0 for any other collection.
// Whether the statement may hold a brace, "virtual" or a control keyword:
// the tokens that open, close or mark the scopes the virtual rules follow.
inline bool TokenView::mayChangeScopes() const {
  return mayHold("{") || mayHold("}") || mayHold("virtual") || mayHoldControlKeyword();
}

inline bool TokenView::mayHoldAnyOf(const TokenCensus::SlotSet& set) const {
  return census == nullptr || census->mayHoldAnyOf(set);
}

inline TokenLocation locateToken(ITokCollection* pTc, int n) {
  if (typeid(*pTc) == typeid(SemiExp))
    return static_cast<SemiExp*>(pTc)->locationOf(n);
  TokenLocation unknown;
  unknown.line = 0;
  unknown.column = 0;
  return unknown;
}

// The index of the first token that the display text shows (not "\n"), or
// 0 when there is none: where an entry recorded from show() begins.
inline int firstShownToken(ITokCollection* pTc) {
  const TokenView se(pTc);
  for (int i = 0; i < se.length(); ++i)
    if (!isToken(se[i], "\n"))
      return i;
  return 0;
}

// Where token n starts in the text of its file, for a later locateOffset
// while the collection still reads that file; -1 for any collection but a
// SemiExp.
inline std::size_t tokenOffset(ITokCollection* pTc, int n) {
  if (typeid(*pTc) == typeid(SemiExp))
    return static_cast<SemiExp*>(pTc)->offsetOf(n);
  return static_cast<std::size_t>(-1);
}

inline TokenLocation locateOffset(ITokCollection* pTc, std::size_t offset) {
  if (typeid(*pTc) == typeid(SemiExp))
    return static_cast<SemiExp*>(pTc)->locationAt(offset);
  TokenLocation unknown;
  unknown.line = 0;
  unknown.column = 0;
  return unknown;
}

// The display text of the collection as the stretch of its source text
// that its tokens cover; false for any collection but a SemiExp, or when
// its tokens are no such stretch.
inline bool shownStretchOf(ITokCollection* pTc, ShownStretch& stretch) {
  return typeid(*pTc) == typeid(SemiExp) && static_cast<SemiExp*>(pTc)->shownStretch(stretch);
}

// The source text a SemiExp reads, shared; none for any other collection.
inline std::shared_ptr<const SourceText> sourceTextOf(ITokCollection* pTc) {
  if (typeid(*pTc) == typeid(SemiExp))
    return static_cast<SemiExp*>(pTc)->sharedText();
  return std::shared_ptr<const SourceText>();
}

// Whether token n of the collection has only blanks beside it on its lines;
// false for any collection but a SemiExp.
inline bool tokenStandsAlone(ITokCollection* pTc, int n) {
  return typeid(*pTc) == typeid(SemiExp) && static_cast<SemiExp*>(pTc)->standsAlone(n);
}

#endif
