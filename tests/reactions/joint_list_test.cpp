// The joint list and the joint set it selects.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/error.h"
#include "reactions/joint_list.h"

namespace kb::reactions {
namespace {

using Fault = JointListReading::Fault;

// Each accepted text must come back as the canonical list: sorted, overlapping or touching ranges
// merged, duplicates dropped, so "11,8-10,37" yields "8-11,37" because 11 touches 8-10.
TEST(JointList, ReadsNumbersAndRanges) {
    struct Case {
        const char* text;
        const char* joints;  // the set written back as a list
    };
    const Case cases[] = {
        {"", ""},
        {"    ", ""},
        {"( )", ""},  // parentheses and blanks are ignored: nothing is left
        {"1 to 5, 8", "1-5,8"},
        {"1TO3", "1-3"},
        {"1 - 3", "1-3"},
        {"3-1", "1-3"},
        {"7, 007, 7.0", "7"},
        {"2.5", "2"},  // halves go to the even neighbour
        {"3.5", "4"},
        {"1e2, +4", "4,100"},
        {"11,8-10,37", "8-11,37"},
        {"5,3,4", "3-5"},
        {"1-4, 3-9, 20", "1-9,20"},
        {", 4,, 6 ,", "4,6"},  // empty pieces are skipped
        // The tips' own examples, dashes and parentheses as a user types them.
        {"(17, 4, 26)", "4,17,26"},
        {"(21, 3, 5\xE2\x80\x93" "7)", "3,5-7,21"},    // en dash
        {"5\xE2\x80\x94" "7", "5-7"},                 // em dash
        {"5\xE2\x88\x92" "7", "5-7"},                 // minus sign
        {"(11,8-10,37)", "8-11,37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JointListReading r = ReadJointList(c.text);
        EXPECT_TRUE(r.ok()) << r.message();
        EXPECT_EQ(r.joints.text(), c.joints);
        // The throwing ParseJointList must select exactly the same set as ReadJointList for every
        // text that ReadJointList accepts.
        EXPECT_EQ(ParseJointList(c.text).text(), c.joints);
    }
}

// Each refused text must name the first piece it cannot use and keep no joints.
TEST(JointList, RefusesAPieceItCannotReadAndNamesIt) {
    struct Case {
        const char* text;
        Fault fault;
        const char* piece;
    };
    const Case cases[] = {
        {"1-3-5", Fault::Unreadable, "1-3-5"},
        {"-3", Fault::Unreadable, "-3"},
        {"5-", Fault::Unreadable, "5-"},
        {"A1", Fault::Unreadable, "A1"},
        {"1 to 5 to 9", Fault::Unreadable, "1 to 5 to 9"},
        {"4, 1..3, 7", Fault::Unreadable, "1..3"},
        {"2, 5 \xE2\x80\x93 x", Fault::Unreadable, "5 \xE2\x80\x93 x"},
        {"1,2,0", Fault::OutOfRange, "0"},
        {"3000000000", Fault::OutOfRange, "3000000000"},
        {"1-2147483648", Fault::OutOfRange, "1-2147483648"},
        {", ,", Fault::NoJoint, ", ,"},
    };
    // Every case checks the fault kind, the exact piece, an empty set and that the message quotes
    // that piece.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JointListReading r = ReadJointList(c.text);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.piece, c.piece);
        EXPECT_TRUE(r.joints.empty());  // nothing of a refused list is kept
        EXPECT_NE(r.message().find(std::string("\"") + c.piece + "\""), std::string::npos) << r.message();
    }
}

TEST(JointList, MessagesForTheUser) {
    EXPECT_EQ(ReadJointList("4, A1").message(),
              "The joint list cannot be read at \"A1\". Write joint numbers and ranges separated by commas, "
              "e.g. 17, 4, 26 or 11, 8-10, 37.");
    // Zero is refused by range, not by form, so the message explains the allowed range instead of
    // the syntax.
    EXPECT_EQ(ReadJointList("0").message(),
              "The joint list cannot be read at \"0\". Joint numbers are whole numbers from 1 to 2,147,483,647.");
    // The quoted text is the input with its outer blanks trimmed: " , " is shown as ",".
    EXPECT_EQ(ReadJointList(" , ").message(),
              "The joint list \",\" names no joint. Leave it empty to import every joint.");
    // A successful reading carries an empty message.
    EXPECT_EQ(ReadJointList("1-3").message(), "");
}

TEST(JointList, ParseRaisesOverflowBeyond32BitsAndTheMessageOtherwise) {
    // All three exceed 32 bits. "2147483647.5" rounds half to even, giving 2147483648, one past
    // the largest 32-bit number. Read reports "3000000000" as OutOfRange, but Parse raises
    // err::Overflow for it.
    for (const char* text : {"3000000000", "5, 1-9e99", "2147483647.5"}) {
        try {
            ParseJointList(text);
            // This is reached only if the parse returned instead of throwing.
            ADD_FAILURE() << text << ": no error";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), err::Overflow) << text;
        }
    }
    try {
        ParseJointList("5-");
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        // Faults other than overflow are raised under kErrJointList, and their description is the
        // same text ReadJointList gives.
        EXPECT_EQ(e.number(), kErrJointList);
        EXPECT_EQ(e.description(), ReadJointList("5-").message());
    }
}

TEST(JointList, RangesAreIntervalsNotEnumerations) {
    // The set is held as one interval, so two billion joints cost no more than one.
    const JointSet all = ParseJointList("1-2000000000");
    EXPECT_EQ(all.intervals().size(), 1u);
    EXPECT_EQ(all.count(), 2000000000);
    EXPECT_TRUE(all.contains(1999999999));
    EXPECT_FALSE(all.contains(2000000001));

    // A range up to the largest 32-bit number does not overrun.
    const JointSet top = ParseJointList("2147483640 to 2147483647, 1");
    // 2147483640 through 2147483647 is 8 joints; joint 1 makes 9.
    EXPECT_EQ(top.count(), 9);
    EXPECT_TRUE(top.contains(std::numeric_limits<std::int32_t>::max()));
    EXPECT_TRUE(top.containsKey("2147483647"));
    EXPECT_FALSE(top.containsKey("2147483648"));
}

TEST(JointSet, MembershipByNumberAndByKey) {
    JointSet s;
    s.add(10, 20);
    s.add(40);
    // Reversed bounds are accepted. 21-22 is adjacent to 20, so it joins 10-20 into 10-22.
    s.add(22, 21);  // touches 10-20: merged
    // 5-12 overlaps 10-22, leaving 5-22 (18 joints), plus 40, for a count of 19.
    s.add(5, 12);   // overlaps: merged
    EXPECT_EQ(s.text(), "5-22,40");
    EXPECT_EQ(s.count(), 19);
    for (int j : {5, 13, 22, 40}) EXPECT_TRUE(s.contains(j)) << j;
    for (int j : {4, 23, 39, 41, 0, -5}) EXPECT_FALSE(s.contains(j)) << j;
    // Keys are exact decimal texts.
    EXPECT_TRUE(s.containsKey("7"));
    // Although the list parser reads "007", "7.0" and "+7" as 7, containsKey accepts only the
    // plain decimal form.
    for (const char* key : {"007", "7.0", "+7", " 7", "", "x", "99999999999"}) EXPECT_FALSE(s.containsKey(key)) << key;

    // 23-39 bridges 5-22 and 40, so all three collapse into one interval.
    s.add(23, 39);  // fills the gap: one interval
    EXPECT_EQ(s.text(), "5-40");
    EXPECT_TRUE(JointSet{}.empty());
    EXPECT_EQ(JointSet{}.count(), 0);
}

}  // namespace
}  // namespace kb::reactions
