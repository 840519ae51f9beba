/*
 * Checks the conversions between date and time texts and their numbers in both directions.
 * DateText and TimeText turn a LocalTime into zero-padded text, while ParseDateText and
 * ParseTimeText take looser input and either return the parts or raise InvalidArgument. Tables of
 * cases drive the parser tests, and the text concerned is printed with a mismatch.
 */
#include "util/DateTimeText.h"

#include <gtest/gtest.h>

#include "support/Errors.h"

namespace vtl {
namespace {

TEST(DateTimeTextTest, TextsAreZeroPadded) {
    LocalTime t;
    t.year = 1996;
    t.month = 12;
    t.day = 21;
    t.hour = 13;
    t.minute = 5;
    t.second = 9;
    EXPECT_EQ(DateText(t), "12-21-1996");
    EXPECT_EQ(TimeText(t), "13:05:09");
    t.month = 1;
    t.day = 2;
    t.year = 2003;
    t.hour = 0;
    t.minute = 0;
    t.second = 0;
    EXPECT_EQ(DateText(t), "01-02-2003");
    EXPECT_EQ(TimeText(t), "00:00:00");
}

TEST(DateTimeTextTest, ParsesDates) {
    struct Case {
        const char* text;
        int year, month, day;
    };
    // Both separators, single digits and outer blanks are accepted. A two-digit year is taken in
    // the 1900s: 97 is 1997 and 80 is 1980. 2000 is a leap year because it divides by 400.
    for (const Case& c : {Case{"01/02/97", 1997, 1, 2}, Case{"1-2-97", 1997, 1, 2},
                          Case{"12-21-1996", 1996, 12, 21}, Case{"02/29/2000", 2000, 2, 29},
                          Case{" 2-28-2001 ", 2001, 2, 28}, Case{"12/31/2099", 2099, 12, 31},
                          Case{"01-01-80", 1980, 1, 1}}) {
        DateParts d = ParseDateText(c.text);
        EXPECT_EQ(d.year, c.year) << c.text;
        EXPECT_EQ(d.month, c.month) << c.text;
        EXPECT_EQ(d.day, c.day) << c.text;
    }
}

TEST(DateTimeTextTest, RefusesMalformedAndImpossibleDates) {
    // Years run from 1980 to 2099, so 1979 and 2100 fail at the edges, and 05 is refused rather
    // than read as 2005. 1900 divides by 100 but not by 400, so it has no 29 February.
    for (const char* text :
         {"", "02-30-1997", "02/29/1900", "02/29/2001", "13-01-1997", "00-10-1997", "01-00-1997",
          "04-31-1997", "01-02", "01-02-03-04", "01-02-199", "001-02-1997", "1.2.1997",
          "a1-02-1997", "01--1997", "01-02-1979", "01-02-2100", "01-02-05"}) {
        EXPECT_EQ(test::RaisedCode([&] { ParseDateText(text); }), err::InvalidArgument) << text;
    }
}

TEST(DateTimeTextTest, ParsesTimes) {
    struct Case {
        const char* text;
        int hour, minute, second;
    };
    // Colon and full stop both separate, and missing seconds count as 0.
    for (const Case& c :
         {Case{"13:05:09", 13, 5, 9}, Case{"13.05.09", 13, 5, 9}, Case{"0:0:0", 0, 0, 0},
          Case{"23:59:59", 23, 59, 59}, Case{"13:05", 13, 5, 0}, Case{"7.30", 7, 30, 0}}) {
        TimeParts t = ParseTimeText(c.text);
        EXPECT_EQ(t.hour, c.hour) << c.text;
        EXPECT_EQ(t.minute, c.minute) << c.text;
        EXPECT_EQ(t.second, c.second) << c.text;
    }
}

TEST(DateTimeTextTest, RefusesMalformedTimes) {
    // A part takes at most two digits, the minute is required, and 24:00:00 is not accepted for
    // midnight.
    for (const char* text : {"", "13", "24:00:00", "12:60:00", "12:00:60", "12:00:00:00", "12::00",
                             "123:00", "12:5a", "-1:00", "12-00-00"}) {
        EXPECT_EQ(test::RaisedCode([&] { ParseTimeText(text); }), err::InvalidArgument) << text;
    }
}

}  // namespace
}  // namespace vtl
