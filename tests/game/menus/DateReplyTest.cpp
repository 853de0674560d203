// The date service's reply read alone, step by step: what reads (and what it gives) and what does not.
#include "game/menus/DateReply.h"

#include <gtest/gtest.h>

#include <string>

namespace sg {
namespace {

// One slash is enough, and text after a second one is dropped. Contents aren't judged here: "/"
// succeeds with two empty halves, and a trailing newline stays in the time half for the later
// steps to deal with.
TEST(DateReplyTest, SplitTakesTheFirstTwoPartsAtSlashes) {
  struct Case {
    std::string reply;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {"03-17-2025/09:30:00", "03-17-2025", "09:30:00"},
      {"03-17-2025/09:30:00\n", "03-17-2025", "09:30:00\n"},
      {"a/b/c", "a", "b"},
      {"/", "", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto halves = DateReply::Split(c.reply, error);
    ASSERT_TRUE(halves) << c.reply;
    EXPECT_EQ(halves->date, c.date);
    EXPECT_EQ(halves->time, c.time);
  }
  for (const std::string& bad :
       {std::string(), std::string("03-17-2025"), std::string("03-17-2025 09:30:00"), std::string(4096, 'x')}) {
    // A new string for each input, so a message left by an earlier failure can't satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(DateReply::Split(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// Only the text between the first and second dash counts, so "xx-17-yy" reads as 17, and "12-31"
// needs no year. Outer spaces, one plus sign and leading zeros are accepted.
TEST(DateReplyTest, TheDayIsTheMiddleFieldOfTheDate) {
  struct Case {
    const char* date;
    int day;
  };
  const Case cases[] = {{"03-17-2025", 17}, {"xx-17-yy", 17}, {"-17", 17},    {"03-1-2025", 1},  {"03- 17 -2025", 17},
                        {"03-+5-2025", 5},  {"12-31", 31},    {"1-2-3-4", 2}, {"03-007-2025", 7}};
  for (const Case& c : cases) {
    std::string error;
    auto day = DateReply::DayNumber(c.date, error);
    ASSERT_TRUE(day) << c.date << ": " << error;
    EXPECT_EQ(*day, c.day) << c.date;
  }
  // A dash is a separator, so "03--4-2025" has an empty middle field, not day -4. The eleven-digit
  // day is too big for a 32-bit int and has to fail, not wrap.
  for (const char* bad :
       {"", "03172025", "03--2025", "03-xx-2025", "03-1 7-2025", "03-17.0-2025", "03-0x11-2025", "03-99999999999-2025",
        "03--4-2025", "03-+-2025", "03-++5-2025", "03-+-5-2025", "03-5e1-2025"}) {
    std::string error;
    EXPECT_FALSE(DateReply::DayNumber(bad, error)) << bad;
    EXPECT_NE(error.find("date"), std::string::npos) << error;
  }
}

// Fields are cut at colons and a fourth is ignored. They are plain decimal numbers, not clock
// values: -1 hours is accepted, as is 3e1 for 30 seconds.
TEST(DateReplyTest, TheTimeIsThreeRealNumbers) {
  struct Case {
    const char* time;
    float h, m, s;
  };
  const Case cases[] = {{"09:30:00", 9, 30, 0},        {"23:59:59\n", 23, 59, 59}, {"1.5:2.25:3e1", 1.5f, 2.25f, 30},
                        {" 7 :\t8\t: 9\r\n", 7, 8, 9}, {"-1:+2:.5", -1, 2, 0.5f},  {"0:0:0:extra", 0, 0, 0}};
  for (const Case& c : cases) {
    std::string error;
    auto t = DateReply::Time(c.time, error);
    ASSERT_TRUE(t) << c.time << ": " << error;
    EXPECT_FLOAT_EQ(t->hours, c.h) << c.time;
    EXPECT_FLOAT_EQ(t->minutes, c.m) << c.time;
    EXPECT_FLOAT_EQ(t->seconds, c.s) << c.time;
  }
  // 1e99 is well formed but beyond the range of a float, so it fails along with the words for
  // infinity and not-a-number, hexadecimal and a decimal comma.
  for (const char* bad : {"", "09:30", "09-30-00", "09::00", "xx:30:00", "inf:30:00", "nan:0:0", "1e99:0:0", "0x10:0:0",
                          "1,5:0:0", "9 9:0:0", "+:0:0", "1e:0:0"}) {
    std::string error;
    EXPECT_FALSE(DateReply::Time(bad, error)) << bad;
    EXPECT_NE(error.find("time"), std::string::npos) << error;
  }
}

TEST(DateReplyTest, QuotingKeepsLogLinesPrintableAndShort) {
  EXPECT_EQ(DateReply::Quote("03-17"), "\"03-17\"");
  // The explicit length of 5 keeps the zero byte, which would otherwise end the string. The quote
  // character is escaped too, so the closing quote in a log line is unambiguous.
  EXPECT_EQ(DateReply::Quote(std::string("a\0\n\"\xff", 5)), "\"a\\x00\\x0a\\x22\\xff\"");
  const std::string longText = DateReply::Quote(std::string(500, 'x'));
  // The dots stand outside the closing quote, which tells a shortened reply from one that really
  // ends in dots.
  EXPECT_EQ(longText, "\"" + std::string(60, 'x') + "\"...");
}

}  // namespace
}  // namespace sg
