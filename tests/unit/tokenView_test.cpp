// Unit tests of the fast token searches: TokenCensus, the census a SemiExp
// keeps, and TokenView. A census may only say "absent" when a plain search
// would find nothing, whatever was done to the tokens.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "semiexp.h"
#include "tokenCensus.h"
#include "tokenView.h"
#include "tokenizer.h"

namespace {

// Checks that the shortcuts for token searches never hide a token that is there. TokenCensus is
// tested by itself first, then through SemiExp, whose searches must stay right after each kind of
// edit, and last through TokenView, which must read a SemiExp and a plain TokenList alike. A
// census may wrongly say that a token could be present, which costs a search, but a wrong "absent"
// would lose a match. Order matters in the SemiExp tests, since reading through operator[] hands
// out changeable tokens and ends the use of its census.
typedef std::vector<std::string> Tokens;

// A collection that is not a SemiExp, so a view must gather its tokens.
class TokenList : public ITokCollection {
public:
  explicit TokenList(const Tokens& tokens) : toks(tokens) {}
  // There is no source to collect from: the tokens come from the constructor and push_back alone.
  bool get() override { return false; }
  int length() override { return static_cast<int>(toks.size()); }
  std::string& operator[](int n) override {
    // Throws range_error where SemiExp throws out_of_range, so a test can tell that a view passed
    // on this collection's own failure.
    if (n < 0 || n >= length())
      throw std::range_error("TokenList index");
    return toks[n];
  }
  int find(const std::string& tok) override {
    for (int i = 0; i < length(); ++i)
      if (toks[i] == tok)
        return i;
    return length();
  }
  void push_back(const std::string& tok) override { toks.push_back(tok); }
  // This and the other edits that do nothing are here to complete the interface; no test in this
  // file calls them on a TokenList.
  bool remove(const std::string&) override { return false; }
  void toLower() override {}
  void trimFront() override {}
  void clear() override { toks.clear(); }
  std::string show() override { return ""; }

private:
  Tokens toks;
};

TEST(TokenCensusTest, NeverSaysAbsentForATokenItHolds) {
  // Covers the shapes a census might mix up: the empty token, one and two characters, a long name,
  // a byte above 7F that is negative where char is signed, and a literal with a terminator inside.
  const Tokens tokens = {"{", "}", ";", "(", ")", ":", "::", "#", "~", "\n", "",
                         "class", "struct", "enum", "virtual", "if", "for", "while",
                         "switch", "catch", "const", "std", "main", "a", "xy",
                         "a_very_long_identifier_name", "\xFF", "\"lit;eral\""};
  TokenCensus census;
  for (std::size_t last = 0; last < tokens.size(); ++last) {
    census.add(tokens[last]);
    // Asks again about each earlier token, so an add that disturbed what was recorded before would
    // show.
    for (std::size_t i = 0; i <= last; ++i)
      EXPECT_TRUE(census.mayHold(tokens[i].data(), tokens[i].size())) << "after " << last << ": " << tokens[i];
  }
  // addTokenBit() must by itself be enough for mayHold(); the hints about text inside tokens are
  // added separately by addTextHints().
  TokenCensus inBulk;
  for (const std::string& tok : tokens)
    inBulk.addTokenBit(tok.data(), tok.size());
  for (const std::string& tok : tokens)
    EXPECT_TRUE(inBulk.mayHold(tok.data(), tok.size())) << tok;
}

// A set of texts asked about at once: present as soon as the census may
// hold any one of them, absent from an empty census or an empty set.
TEST(TokenCensusTest, SlotSetsAskForAnyOfTheirTexts) {
  const Tokens held = {"X", "Widget", "(", "int", "a_very_long_identifier_name"};
  TokenCensus census;
  for (const std::string& tok : held)
    census.addTokenBit(tok.data(), tok.size());
  // Initialized by value, so that the set starts with no slots and the census can't match it.
  TokenCensus::SlotSet none = TokenCensus::SlotSet();
  EXPECT_FALSE(census.mayHoldAnyOf(none));
  for (const std::string& tok : held) {
    TokenCensus::SlotSet one = TokenCensus::SlotSet();
    TokenCensus::addSlotOf(one, tok.data(), tok.size());
    EXPECT_TRUE(census.mayHoldAnyOf(one)) << tok;
    EXPECT_FALSE(TokenCensus().mayHoldAnyOf(one)) << tok;
    TokenCensus::SlotSet two = one;
    // "Gadget" isn't among the held tokens; adding it to the set must not turn a present answer
    // into an absent one.
    TokenCensus::addSlotOf(two, "Gadget", 6);
    EXPECT_TRUE(census.mayHoldAnyOf(two)) << tok;
  }
}

TEST(TokenCensusTest, EmptyCensusHoldsNothingAndHintsFollowTheTokens) {
  TokenCensus census;
  for (const char* text : {"{", "virtual", "class", "x"})
    EXPECT_FALSE(census.mayHold(text, std::string(text).size())) << text;
  EXPECT_FALSE(census.mayContain("/", 1));
  EXPECT_FALSE(census.mayContain("class", 5));
  // The census keeps hints for a slash and for "class"; for other text it can't rule anything out,
  // so even an empty one has to answer that it may be there.
  EXPECT_TRUE(census.mayContain("TEST", 4));

  struct HintCase {
    std::string tok;
    bool slash;
    bool classText;
  };
  // mayContain() asks about text inside a token, not whole tokens: "subclass" counts for "class",
  // while "clas" doesn't. The "//" question is answered from the slash hint, so "a/b" gives a
  // harmless maybe.
  const std::vector<HintCase> cases = {
      {"x", false, false},          {"// note", true, false},   {"a/b", true, false},
      {"\"http://x\"", true, false}, {"class", false, true},     {"subclass", false, true},
      {"/* class */", true, true},   {"clas", false, false},     {"=/", true, false},
  };
  for (const HintCase& c : cases) {
    TokenCensus fromText;
    fromText.addTextHints(c.tok.data(), c.tok.size());
    EXPECT_EQ(fromText.mayContain("/", 1), c.slash) << c.tok;
    EXPECT_EQ(fromText.mayContain("class", 5), c.classText) << c.tok;
    // add() has to leave the same hints as addTextHints() did above, and clear() must then forget
    // the token.
    TokenCensus one;
    one.add(c.tok);
    EXPECT_EQ(one.mayContain("/", 1), c.slash) << c.tok;
    EXPECT_EQ(one.mayContain("//", 2), c.slash) << c.tok;
    EXPECT_EQ(one.mayContain("class", 5), c.classText) << c.tok;
    one.clear();
    EXPECT_FALSE(one.mayHold(c.tok.data(), c.tok.size())) << c.tok;
  }
}

static void readFirst(SemiExp& se, Toker& toker) {
  toker.returnComments(true);
  se.makeCommentSemiExp(true);
  // A failed ASSERT leaves this helper alone, not the test that called it, and it needs a function
  // returning void.
  ASSERT_TRUE(se.get());
}

// Every way of changing the list that the interface offers, then a search.
TEST(TokenCensusTest, SearchesSeeEveryChangeToTheList) {
  {
    Toker toker("int x ;", false);
    SemiExp se(&toker);
    readFirst(se, toker);
    EXPECT_EQ(se.find("class"), se.length());
    // The reference is taken first, a search runs, and only then is the token written. The list
    // can't see that write, so handing out the reference must already end trust in the census, and
    // the search in between must not restore it.
    std::string& first = se[0];
    EXPECT_EQ(se.find("class"), se.length());
    first = "class";
    EXPECT_EQ(se.find("class"), 0);
    EXPECT_EQ(TokenView(&se).find("class"), 0);
  }
  {
    Toker toker("int x ;", false);
    SemiExp se(&toker);
    readFirst(se, toker);
    se.push_back("virtual");
    // Pushed behind three tokens, "virtual" is at 3; removing "x" before it moves it to 2.
    EXPECT_EQ(se.find("virtual"), 3);
    EXPECT_EQ(TokenView(&se).find("virtual"), 3);
    EXPECT_TRUE(se.remove("x"));
    EXPECT_EQ(se.find("virtual"), 2);
    EXPECT_EQ(se.find("x"), se.length());
  }
  {
    Toker toker("CLASS A ;", false);
    SemiExp se(&toker);
    readFirst(se, toker);
    EXPECT_EQ(se.find("class"), se.length());
    // Lowering creates a token that the census of the original text never saw, so the earlier
    // "absent" for "class" must not survive it.
    se.toLower();
    EXPECT_EQ(se.find("class"), 0);
    EXPECT_EQ(TokenView(&se).find("class"), 0);
    EXPECT_TRUE(TokenView(&se).mayContain("class"));
  }
  {
    Toker toker("\n\nint x ;", false);
    SemiExp se(&toker);
    readFirst(se, toker);
    // Both leading newlines go, which moves "int" to 0 and ";" to 2.
    se.trimFront();
    EXPECT_EQ(se.find("int"), 0);
    EXPECT_EQ(TokenView(&se).find(";"), 2);
  }
}

TEST(TokenViewTest, ReadsLikeTheCollectionItViews) {
  // get() stops at the first "{", so the statement has nine tokens, the same as the list below,
  // and "return" isn't among them.
  const std::string source = "virtual int f ( int a ) const { return a ; }";
  Toker toker(source, false);
  SemiExp se(&toker);
  ASSERT_TRUE(se.get());
  // The census really filters: none of these is in the statement.
  EXPECT_FALSE(TokenView(&se).mayHoldControlKeyword());
  // Has to run before the loop, which reads the SemiExp through operator[] and so ends the use of
  // its census.
  EXPECT_FALSE(TokenView(&se).mayContain("/"));
  TokenList list({"virtual", "int", "f", "(", "int", "a", ")", "const", "{"});
  for (ITokCollection* collection : {static_cast<ITokCollection*>(&se), static_cast<ITokCollection*>(&list)}) {
    TokenView view(collection);
    ASSERT_EQ(view.length(), 9);
    for (int i = 0; i < view.length(); ++i)
      EXPECT_EQ(view[i], (*collection)[i]);
    EXPECT_EQ(view.find("int"), 1);
    // Searching from 2 passes over the "int" at 1 and finds the one at 4; a negative start counts
    // as 0, and from 5 on there is none left, so the length 9 comes back.
    EXPECT_EQ(view.findFrom("int", 2), 4);
    EXPECT_EQ(view.findFrom("int", -3), 1);
    EXPECT_EQ(view.findFrom("int", 5), 9);
    EXPECT_EQ(view.find("{"), 8);
    EXPECT_EQ(view.find("return"), 9);
    EXPECT_TRUE(view.mayHold("const"));
  }
  // Reading through operator[] handed out changeable tokens: no more census.
  EXPECT_TRUE(TokenView(&se).mayHoldControlKeyword());
}

// Out of range, a view fails exactly as the collection's own operator[].
TEST(TokenViewTest, IndexOutOfRangeFailsAsTheCollectionDoes) {
  Toker toker("a b ;", false);
  SemiExp se(&toker);
  ASSERT_TRUE(se.get());
  TokenView semiView(&se);
  // With three tokens, 3 is the first index past the end.
  for (int n : {-1, 3}) {
    try {
      semiView[n];
      ADD_FAILURE() << "no exception for " << n;
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "SemiExp index out of range");
    }
  }
  TokenList list({"a"});
  TokenView listView(&list);
  // The exception type shows that the failure comes from TokenList and isn't replaced by one of
  // the view's own.
  EXPECT_THROW(listView[1], std::range_error);
  EXPECT_THROW(listView[-1], std::range_error);
}

}  // namespace
