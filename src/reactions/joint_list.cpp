/*
 * JointSet keeps its joints as sorted, disjoint closed intervals: add merges a new range with
 * every interval it overlaps or touches, so the vector stays ordered and contains can
 * binary-search it. ReadJointList normalises the user's text, splits it at commas, and reads each
 * piece as one whole number or a range of two (wholeValue), adding each to the set. The first bad
 * piece ends the reading, empties the set and records the fault with the piece as the user wrote
 * it. ParseJointList turns such a fault into a raised error. ReplaceAll and IsDecimalText are
 * shared with the other readers.
 */
#include "reactions/joint_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/convert.h"

namespace kb::reactions {

// ---- the set ------------------------------------------------------------------

void JointSet::add(std::int32_t a, std::int32_t b) {
    // Swapping first lets a range be given either way round, so "10-8" adds the same joints as
    // "8-10".
    if (a > b) std::swap(a, b);
    // The bounds are widened to 64 bits so that last + 1 below cannot overflow when last is
    // 2,147,483,647.
    std::int64_t first = a, last = b;
    // Merge with every interval that overlaps or touches [a, b].
    auto it = std::lower_bound(intervals_.begin(), intervals_.end(), first,
                               [](const Interval& iv, std::int64_t v) { return std::int64_t{iv.last} + 1 < v; });
    // it is the first interval whose last + 1 reaches first; the loop swallows every following
    // interval that starts no later than last + 1. Example: with [1,3] and [7,9], add(4,6) starts
    // at [1,3] (3 + 1 is not below 4), also takes [7,9] (7 <= 7), and leaves the single interval
    // [1,9].
    auto end = it;
    while (end != intervals_.end() && std::int64_t{end->first} <= last + 1) {
        first = std::min<std::int64_t>(first, end->first);
        last = std::max<std::int64_t>(last, end->last);
        ++end;
    }
    // erase returns the position where the swallowed run began, which is where the merged interval
    // keeps the vector sorted.
    it = intervals_.erase(it, end);
    intervals_.insert(it, Interval{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)});
}

// Summed in 64 bits because one interval can span more joints than an int32 holds.
std::int64_t JointSet::count() const {
    std::int64_t n = 0;
    for (const Interval& iv : intervals_) n += std::int64_t{iv.last} - iv.first + 1;
    return n;
}

bool JointSet::contains(std::int32_t joint) const {
    // Binary search for the first interval ending at or after joint; joint is inside only if that
    // interval also starts at or before it.
    auto it = std::lower_bound(intervals_.begin(), intervals_.end(), joint,
                               [](const Interval& iv, std::int32_t v) { return iv.last < v; });
    return it != intervals_.end() && it->first <= joint;
}

bool JointSet::containsKey(const std::string& key) const {
    // More than ten characters cannot be a 32-bit number, and a leading zero is refused, so "007"
    // is not a key even though 7 may be in the set.
    if (key.empty() || key.size() > 10) return false;
    if (key.size() > 1 && key[0] == '0') return false;
    // v is 64-bit, so ten digits (up to 9,999,999,999) fit before the range check.
    std::int64_t v = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > std::numeric_limits<std::int32_t>::max()) return false;
    return contains(static_cast<std::int32_t>(v));
}

std::string JointSet::text() const {
    std::string s;
    for (const Interval& iv : intervals_) {
        if (!s.empty()) s += ',';
        s += std::to_string(iv.first);
        if (iv.last != iv.first) s += '-' + std::to_string(iv.last);
    }
    return s;
}

// ---- text pieces ----------------------------------------------------------------

void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    // An empty what would match at every position and never advance, so it is left alone.
    if (what.empty()) return;
    std::string out;
    std::size_t from = 0;
    // The search resumes after each match, so replaced text is never scanned again: "aaa" with
    // "aa" -> "a" gives "aa".
    for (std::size_t at; (at = s.find(what, from)) != std::string::npos; from = at + what.size()) {
        out.append(s, from, at - from);
        out += with;
    }
    out.append(s, from, std::string::npos);
    s = std::move(out);
}

// Examples: "1.5e3", ".5" and "5." are decimal; ".", "1e", "1.2.3" and "1 " are not, because the
// scan stops at the second point or the blank and i falls short of the end.
bool IsDecimalText(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    // An exponent is looked at only after at least one digit; it needs a digit of its own.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t first = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == first) return false;
    }
    return i == s.size();
}

// ---- reading a list -----------------------------------------------------------

namespace {

// Empty parts are kept, so n separators always give n + 1 parts.
std::vector<std::string> split(const std::string& s, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t i; (i = s.find(at, from)) != std::string::npos; from = i + 1) parts.push_back(s.substr(from, i - from));
    parts.push_back(s.substr(from));
    return parts;
}

// The list as the parser reads it: lower case, every dash a hyphen-minus,
// no parentheses, "to" a hyphen, no blanks.  Commas are kept where they
// were, so the n-th piece here is the n-th piece of the user's text.
std::string normalise(const std::string& text) {
    std::string s = LCase(text);
    ReplaceAll(s, "\xE2\x80\x93", "-");  // en dash
    ReplaceAll(s, "\xE2\x80\x94", "-");  // em dash
    ReplaceAll(s, "\xE2\x88\x92", "-");  // minus sign
    ReplaceAll(s, "(", "");
    ReplaceAll(s, ")", "");
    // " to " goes first so that its blanks vanish with it; the bare "to" after it catches "1to5".
    ReplaceAll(s, " to ", "-");
    ReplaceAll(s, "to", "-");
    // Blanks are removed last, after " to " has used them.
    ReplaceAll(s, " ", "");
    return s;
}

enum class Whole { Ok, NotANumber, OutOfRange, Beyond32Bit };

// The whole-number value of a part, rounded half to even.
Whole wholeValue(const std::string& part, std::int32_t& out) {
    // The plain-decimal check runs first, so CDbl is only handed a sign, digits, one point and an
    // exponent.
    if (!IsDecimalText(part)) return Whole::NotANumber;
    double x;
    try {
        x = CDbl(Variant(part));
    } catch (const HostError&) {
        return Whole::Beyond32Bit;  // beyond even the 64-bit float range
    }
    const double r = std::nearbyint(x);  // the default rounding: half to even
    // The rounded value is range-checked: "1e10" gives Beyond32Bit, while "0", "0.4" (rounds to 0)
    // and "-3" give OutOfRange.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return Whole::Beyond32Bit;
    out = static_cast<std::int32_t>(r);
    return out >= 1 ? Whole::Ok : Whole::OutOfRange;
}

}  // namespace

JointListReading ReadJointList(const std::string& text) {
    JointListReading r;
    const std::string s = normalise(text);
    if (s.empty()) return r;

    const std::vector<std::string> pieces = split(s, ',');
    const std::vector<std::string> written = split(text, ',');
    // fail records the fault and the piece, and clears the set so a failed reading never carries a
    // partial list; the piece comes from the user's text at the same comma position, since
    // normalise keeps every comma.
    auto fail = [&](JointListReading::Fault fault, std::size_t index) {
        r.fault = fault;
        r.piece = Trim(index < written.size() ? written[index] : pieces[index]);
        r.joints = JointSet{};
        return r;
    };
    // check maps a wholeValue outcome to a fault; beyond32Bit is kept so ParseJointList can raise
    // the overflow error instead.
    auto check = [&](Whole w, std::size_t index) -> bool {
        if (w == Whole::Ok) return true;
        r.beyond32Bit = w == Whole::Beyond32Bit;
        fail(w == Whole::NotANumber ? JointListReading::Fault::Unreadable : JointListReading::Fault::OutOfRange, index);
        return false;
    };

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string piece = Trim(pieces[i]);
        // Empty pieces are passed over: "1,,2" reads as 1 and 2.
        if (piece.empty()) continue;
        if (piece.find('-') != std::string::npos) {
            // A range has exactly two ends: "1-2-3" is unreadable, and "-5" splits into "" and
            // "5", whose empty end makes it unreadable too.
            const std::vector<std::string> ends = split(piece, '-');
            if (ends.size() != 2) return fail(JointListReading::Fault::Unreadable, i);
            std::int32_t a = 0, b = 0;
            const Whole wa = wholeValue(ends[0], a);
            const Whole wb = wholeValue(ends[1], b);
            // A part that is no number makes the piece unreadable whatever
            // the other holds.
            if (wa == Whole::NotANumber || wb == Whole::NotANumber)
                return fail(JointListReading::Fault::Unreadable, i);
            // Beyond32Bit outranks OutOfRange: "0-99999999999" reports the overflow, not the zero.
            const Whole worst = (wa == Whole::Beyond32Bit || wb == Whole::Beyond32Bit) ? Whole::Beyond32Bit
                                : wa != Whole::Ok                                       ? wa
                                                                                        : wb;
            if (!check(worst, i)) return r;
            r.joints.add(a, b);
        } else {
            std::int32_t a = 0;
            if (!check(wholeValue(piece, a), i)) return r;
            r.joints.add(a);
        }
    }
    // A list of only empty pieces, such as ", ," or "()", names no joint; the whole trimmed text
    // is reported.
    if (r.joints.empty()) {
        r.fault = JointListReading::Fault::NoJoint;
        r.piece = Trim(text);
    }
    return r;
}

std::string JointListReading::message() const {
    switch (fault) {
        case Fault::None: return {};
        case Fault::Unreadable:
            return "The joint list cannot be read at \"" + piece +
                   "\". Write joint numbers and ranges separated by commas, e.g. 17, 4, 26 or 11, 8-10, 37.";
        case Fault::OutOfRange:
            return "The joint list cannot be read at \"" + piece +
                   "\". Joint numbers are whole numbers from 1 to 2,147,483,647.";
        case Fault::NoJoint:
            return "The joint list \"" + piece + "\" names no joint. Leave it empty to import every joint.";
    }
    return {};
}

JointSet ParseJointList(const std::string& text) {
    JointListReading r = ReadJointList(text);
    if (r.ok()) return std::move(r.joints);
    // The overflow error is raised ahead of kErrJointList, so a number beyond 32 bits never
    // reaches the list message.
    if (r.beyond32Bit) raise(err::Overflow);
    raise(kErrJointList, "", r.message());
}

}  // namespace kb::reactions
