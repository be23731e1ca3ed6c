/*
 * Maps run-time error numbers to their standard descriptions, throws HostError with that
 * description when none is given, and keeps one swallowed-error log for the whole process.
 * Resume::swallow feeds the log: it stores the number as the context's last error and records
 * procedure, step label, number and description. record hands each entry to the sink, when one is
 * set, before appending it.
 */
#include "core/error.h"

namespace kb {

std::string errorDescription(std::int32_t number) {
    switch (number) {
        case err::InvalidCall: return "Invalid procedure call or argument";
        case err::Overflow: return "Overflow";
        case err::SubscriptOutOfRange: return "Subscript out of range";
        case err::DivisionByZero: return "Division by zero";
        case err::TypeMismatch: return "Type mismatch";
        case err::BadFileNumber: return "Bad file name or number";
        case err::FileNotFound: return "File not found";
        case err::PermissionDenied: return "Permission denied";
        case err::PathFileAccess: return "Path/File access error";
        case err::PathNotFound: return "Path not found";
        case err::ObjectVariableNotSet: return "Object variable or With block variable not set";
        case err::InvalidUseOfNull: return "Invalid use of Null";
        case err::ObjectRequired: return "Object required";
        case err::MemberNotSupported: return "Object doesn't support this property or method";
        case err::KeyExists: return "This key is already associated with an element of this collection";
        default: return "Application-defined or object-defined error";
    }
}

// An empty description takes the standard text, so raise(6) throws "Overflow" with an empty
// source.
void raise(std::int32_t number, const std::string& source, const std::string& description) {
    throw HostError(number, source, description.empty() ? errorDescription(number) : description);
}

void raise(std::int32_t number) { raise(number, std::string(), std::string()); }

namespace {
struct LogState {
    std::vector<SwallowedError> entries;
    ErrorLog::Sink sink;
};
// A function-local static builds the state on first use, and every caller in the process shares
// its entries and sink.
LogState& logState() {
    static LogState s;
    return s;
}
}  // namespace

// The sink must see the entry before the move into the log, which leaves the moved-from texts
// unspecified.
void ErrorLog::record(SwallowedError e) {
    auto& s = logState();
    if (s.sink) s.sink(e);
    s.entries.push_back(std::move(e));
}

const std::vector<SwallowedError>& ErrorLog::entries() { return logState().entries; }

void ErrorLog::clear() { logState().entries.clear(); }

void ErrorLog::setSink(Sink sink) { logState().sink = std::move(sink); }

void Resume::swallow(const char* label, const HostError& e) {
    lastError_ = e.number();
    ErrorLog::record({procedure_, label, e.number(), e.description()});
}

}  // namespace kb
