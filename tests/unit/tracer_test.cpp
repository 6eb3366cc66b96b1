// Unit tests of the tracer: number, time and date texts, the records that
// tracers write into the trace log, and the stream operator that prints it.
// Only the tracer is included: the counting allocation functions stay out of
// the test binaries.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tracer.h"

using stylewarden::detail::localClock;
using stylewarden::detail::readLocalClock;
using stylewarden::detail::runtimeDepth;

namespace {

// Every time text replaced, so that records compare byte for byte.
static std::string withoutTimes(const std::string& text) {
  static const std::regex timeText("[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2,3}");
  return std::regex_replace(text, timeText, "@TIME@");
}

static localClock clockAt(unsigned short hour, unsigned short minute, unsigned short second,
                          unsigned short milliseconds) {
  localClock clock = localClock();
  clock.hour = hour;
  clock.minute = minute;
  clock.second = second;
  clock.milliseconds = milliseconds;
  return clock;
}

static localClock clockOn(unsigned short month, unsigned short day, unsigned short year) {
  localClock clock = localClock();
  clock.month = month;
  clock.day = day;
  clock.year = year;
  return clock;
}

TEST(TracerTexts, TwoDigitsFillsWithZeroToTwoAndWritesWiderValuesWhole) {
  const std::vector<std::pair<unsigned short, std::string>> cases = {
      {0, "00"}, {7, "07"}, {42, "42"}, {123, "123"}, {65535, "65535"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.second, tracer::twoDigits(c.first)) << c.first;
}

TEST(TracerTexts, TimeTextJoinsHourMinuteSecondAndMillisecondsByColons) {
  EXPECT_EQ("09:05:03:07", tracer::formatTime(clockAt(9, 5, 3, 7)));
  EXPECT_EQ("14:30:59:123", tracer::formatTime(clockAt(14, 30, 59, 123)));
  EXPECT_EQ("00:00:00:00", tracer::formatTime(clockAt(0, 0, 0, 0)));
  EXPECT_EQ("23:59:59:999", tracer::formatTime(clockAt(23, 59, 59, 999)));
}

TEST(TracerTexts, DateTextIsMonthDayYearBySlashes) {
  EXPECT_EQ("03/07/2011", tracer::formatDate(clockOn(3, 7, 2011)));
  EXPECT_EQ("12/31/1999", tracer::formatDate(clockOn(12, 31, 1999)));
}

// The clock itself: the texts have their shape and the fields their ranges
// (month counted from 1, the full year, milliseconds below one second).
TEST(TracerTexts, LocalClockGivesFieldsInRangeAndTextsOfTheirShape) {
  EXPECT_TRUE(std::regex_match(tracer::getTime(), std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2,3}")))
      << tracer::getTime();
  EXPECT_TRUE(std::regex_match(tracer::getDate(), std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4}")))
      << tracer::getDate();
  localClock now = localClock();
  readLocalClock(now);
  EXPECT_GE(now.year, 2000);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.minute, 59);
  EXPECT_LE(now.second, 60);
  EXPECT_LE(now.milliseconds, 999);
}

// The log is shared by the whole test binary: each test starts it empty.
class TracerLog : public ::testing::Test {
protected:
  void SetUp() override { tracer::getTrace().clear(); }
};

TEST_F(TracerLog, EachTracerWritesItsEntryRecordWhenMadeAndItsExitRecordWhenDestroyed) {
  const std::vector<std::string> names = {
      "f", "", "a name of forty characters, past any SSO", "operator]",
  };
  for (const std::string& name : names) {
    tracer::getTrace().clear();
    {
      tracer t(name);
      EXPECT_EQ("\nstarting: " + name + " at time: @TIME@", withoutTimes(tracer::getTrace())) << name;
      EXPECT_EQ("", t.str()) << name;
      EXPECT_EQ(0, runtimeDepth()) << name;
    }
    EXPECT_EQ("\nstarting: " + name + " at time: @TIME@\nending: " + name + " at time: @TIME@",
              withoutTimes(tracer::getTrace()))
        << name;
    EXPECT_EQ(0, runtimeDepth()) << name;
  }
}

TEST_F(TracerLog, EmptyNameLeavesTwoBlanksAfterTheColon) {
  { tracer t(""); }
  EXPECT_EQ("\nstarting:  at time: @TIME@\nending:  at time: @TIME@", withoutTimes(tracer::getTrace()));
}

TEST_F(TracerLog, NestingShowsOnlyInTheOrderOfTheRecords) {
  {
    tracer outer("f");
    { tracer inner("g"); }
  }
  EXPECT_EQ("\nstarting: f at time: @TIME@\nstarting: g at time: @TIME@"
            "\nending: g at time: @TIME@\nending: f at time: @TIME@",
            withoutTimes(tracer::getTrace()));
}

// Pieces are formatted as an output stream formats them, reach the log as
// soon as they are written, and leave the tracer's own stream empty; the
// stream keeps its format flags from piece to piece.
TEST_F(TracerLog, MemberOperatorMovesEachFormattedPieceToTheLog) {
  tracer t("x");
  tracer::getTrace().clear();
  t << 42;
  EXPECT_EQ("42", tracer::getTrace());
  EXPECT_EQ("", t.str());
  t << ' ' << std::string("s") << " " << -7L << std::hex << " " << 255;
  EXPECT_EQ("42 s -7 ff", tracer::getTrace());
  EXPECT_EQ("", t.str());
  tracer::getTrace().clear();
}

TEST_F(TracerLog, EveryTracerReachesTheSameLog) {
  tracer first("a");
  tracer second("b");
  EXPECT_EQ(&first.getTrace(), &second.getTrace());
  EXPECT_EQ(&tracer::getTrace(), &first.getTrace());
}

TEST_F(TracerLog, StreamOperatorWritesTheLogUpToItsFirstNul) {
  struct Case {
    std::string log;
    std::string printed;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"\nstarting: f", "\nstarting: f"},
      {std::string("ab\0cd", 5), "ab"},
      {std::string("\0ab", 3), ""},
      {std::string("a\0b\0c", 5), "a"},
  };
  tracer t("x");
  for (const Case& c : cases) {
    tracer::getTrace() = c.log;
    std::ostringstream out;
    out << t << "|";
    EXPECT_EQ(c.printed + "|", out.str()) << testing::PrintToString(c.log);
  }
  tracer::getTrace().clear();
}

}  // namespace
