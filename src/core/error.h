// The error model: a host error carries number, source and description like
// the host language's error object.  Procedures come in three kinds:
//   - continue past errors: every step runs through Resume::step, a failing
//     step leaves its target unchanged and the next step runs; a failing test
//     of a conditional step enters the branch (Resume::test);
//   - no handling: the first HostError propagates to the caller;
//   - jump to a restore step: try/catch around the body, the restore step in
//     the handler.
// Errors swallowed by the first kind are recorded in the swallowed-error log
// so that a wrong address or a missing control does not hide.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kb {

constexpr std::int32_t vbObjectError = -2147221504;

// Run-time error numbers of the host language used by this system.
namespace err {
constexpr std::int32_t InvalidCall = 5;
constexpr std::int32_t Overflow = 6;
constexpr std::int32_t SubscriptOutOfRange = 9;
constexpr std::int32_t DivisionByZero = 11;
constexpr std::int32_t TypeMismatch = 13;
constexpr std::int32_t BadFileNumber = 52;
constexpr std::int32_t FileNotFound = 53;
constexpr std::int32_t PermissionDenied = 70;
constexpr std::int32_t PathFileAccess = 75;
constexpr std::int32_t PathNotFound = 76;
constexpr std::int32_t ObjectVariableNotSet = 91;
constexpr std::int32_t InvalidUseOfNull = 94;
constexpr std::int32_t ObjectRequired = 424;
constexpr std::int32_t MemberNotSupported = 438;
constexpr std::int32_t KeyExists = 457;
constexpr std::int32_t Application = 1004;  // application-defined or object-defined error
}  // namespace err

// The standard description of a run-time error number ("Overflow", ...);
// "Application-defined or object-defined error" for numbers it does not know.
std::string errorDescription(std::int32_t number);

class HostError : public std::exception {
public:
    HostError(std::int32_t number, std::string source, std::string description)
        : number_(number), source_(std::move(source)), description_(std::move(description)) {}
    std::int32_t number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    std::int32_t number_;
    std::string source_;
    std::string description_;
};

// Raise an error; an empty description takes the standard one for the number.
[[noreturn]] void raise(std::int32_t number, const std::string& source, const std::string& description = "");
// Raise an error of the standard description and no source.  Cold and
// taking no texts, so the arithmetic steps that may raise (sng, divD, the
// bounds of an array) keep no text work at their call sites.
[[noreturn, gnu::cold]] void raise(std::int32_t number);

// One error swallowed by a procedure that continues past errors.
struct SwallowedError {
    std::string procedure;
    std::string step;
    std::int32_t number = 0;
    std::string description;
};

// The swallowed-error log.  A sink (set by whoever drives the library, such
// as the start-up entry forwarding to the host) sees each entry as it is
// recorded; the log itself keeps them until cleared.
class ErrorLog {
public:
    using Sink = std::function<void(const SwallowedError&)>;
    static void record(SwallowedError e);
    static const std::vector<SwallowedError>& entries();
    static void clear();
    static void setSink(Sink sink);
};

// Continue-past-errors context of one procedure.
class Resume {
public:
    explicit Resume(const char* procedure) : procedure_(procedure) {}

    // Runs one step; a HostError is recorded and swallowed.  Returns true
    // when the step completed.
    template <class F>
    bool step(const char* label, F&& f) {
        try {
            std::forward<F>(f)();
            return true;
        } catch (const HostError& e) {
            swallow(label, e);
            return false;
        }
    }

    // Evaluates the test of a conditional step.  A test whose evaluation
    // fails counts as held: the branch is entered.
    template <class F>
    bool test(const char* label, F&& f) {
        try {
            return static_cast<bool>(std::forward<F>(f)());
        } catch (const HostError& e) {
            swallow(label, e);
            return true;
        }
    }

    // Assigns target = f() when f completes; on failure the target keeps its
    // previous value.
    template <class T, class F>
    bool set(const char* label, T& target, F&& f) {
        try {
            auto v = std::forward<F>(f)();
            target = std::move(v);
            return true;
        } catch (const HostError& e) {
            swallow(label, e);
            return false;
        }
    }

    // Number of the last error swallowed in this context (0 when none), as the
    // language's Err.Number reads after a skipped statement.
    std::int32_t lastError() const { return lastError_; }
    const char* procedure() const { return procedure_; }

private:
    void swallow(const char* label, const HostError& e);
    const char* procedure_;
    std::int32_t lastError_ = 0;
};

}  // namespace kb
