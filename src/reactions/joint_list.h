// The user's joint list ("1 to 5, 8", "11,8-10,37") and the set of joint
// numbers it selects.
//
// The set is held as sorted, disjoint closed intervals, so a range such as
// 1-2000000000 costs one entry.  An empty set means "every joint".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"

namespace kb::reactions {

// Raised by ParseJointList for a list that cannot be read; the description
// is the message for the user (JointListReading::message()).
constexpr std::int32_t kErrJointList = vbObjectError + 1003;

class JointSet {
public:
    struct Interval {
        std::int32_t first;
        std::int32_t last;
        bool operator==(const Interval&) const = default;
    };

    // Adds every joint from a to b (either order), both included.
    void add(std::int32_t a, std::int32_t b);
    void add(std::int32_t joint) { add(joint, joint); }

    bool empty() const { return intervals_.empty(); }
    // The number of joints in the set (up to 2^32, hence 64-bit).
    std::int64_t count() const;
    bool contains(std::int32_t joint) const;
    // Membership of a joint key: the plain decimal text of a 32-bit number,
    // without sign, leading zeros or blanks ("7", not "007" or "7.0").
    bool containsKey(const std::string& key) const;

    const std::vector<Interval>& intervals() const { return intervals_; }
    // The set written back as a joint list: "1-5,8"; "" when empty.
    std::string text() const;

private:
    std::vector<Interval> intervals_;
};

// The outcome of reading a joint list.
struct JointListReading {
    enum class Fault {
        None,
        Unreadable,  // a piece that is no number and no range of two numbers
        OutOfRange,  // a number outside 1 to 2,147,483,647
        NoJoint,     // a non-empty list that names no joint (", ,")
    };
    JointSet joints;
    Fault fault = Fault::None;
    std::string piece;        // the offending piece as the user wrote it (trimmed)
    bool beyond32Bit = false;  // OutOfRange: the number does not fit 32 bits at all

    bool ok() const { return fault == Fault::None; }
    // The message naming the offending piece; "" when ok().
    std::string message() const;
};

// ---- text pieces shared by the readers -------------------------------------------
// Replaces every occurrence of what (not empty) in s, left to right.
void ReplaceAll(std::string& s, const std::string& what, const std::string& with);
// A plain decimal number: optional sign, digits with at most one point,
// optional exponent; nothing else, no blank.
bool IsDecimalText(const std::string& text);

// Reads a joint list.  Letter case is ignored; "to" (with or without blanks
// around it), "-", the en dash, the em dash and the minus sign all mark a
// range; parentheses and blanks are ignored; pieces are separated by ",".
// Each piece is a whole number or a range of two, a number being a decimal
// (optional sign, point, exponent) rounded half to even.  An empty or blank
// list gives the empty set.  Never raises.
JointListReading ReadJointList(const std::string& text);

// As ReadJointList, raising instead of reporting: a number beyond the 32-bit
// range raises the overflow error (6); any other fault raises kErrJointList
// with the message naming the piece.
JointSet ParseJointList(const std::string& text);

}  // namespace kb::reactions
