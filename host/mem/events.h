// How the in-memory host raises events: by calling the deliverable's entry
// of that name, exactly as a workbook's event stubs do.
//
// Entry names: workbook events "Workbook_Open"; sheet events
// "<codeName>_Worksheet_Activate"; controls on a sheet
// "<codeName>_<control>_<Event>"; forms "<formClass>_UserForm_Initialize";
// controls on a form "<formClass>_<control>_<Event>"; the timer calls the
// procedure by its own name.  args[0] is always the object whose module
// holds the procedure (the workbook, the sheet or the form), followed by the
// event's own arguments (Cancel, CloseMode, Target, ...); by-reference
// arguments come back in place.  The timer passes no arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/value.h"

namespace kb::mem {

// Which events EnableEvents=False suppresses: workbook and worksheet events
// only; control, form and timer calls always run.
enum class EventKind { WorkbookOrSheet, Control, Form, Timer };

class EventBus {
public:
    // Calls the named entry if the deliverable has one; returns true when it
    // was found and called.
    using Dispatch = std::function<bool(const std::string& entry, std::vector<Variant>& args)>;
    // Runs after the outermost event has returned (the host's idle time).
    using IdleHook = std::function<void()>;

    void setDispatch(Dispatch d) { dispatch_ = std::move(d); }
    void setIdleHook(IdleHook h) { idle_ = std::move(h); }
    void setEventsEnabled(std::function<bool()> f) { enabled_ = std::move(f); }

    // Raises one event.  Nested raises (an event raised by the engine's own
    // calls into the host) are normal.  When the outermost event returns,
    // the idle hook runs (pending timers).
    bool raise(EventKind kind, const std::string& entry, std::vector<Variant>& args) {
        if (kind == EventKind::WorkbookOrSheet && enabled_ && !enabled_()) return false;
        if (!dispatch_) return false;
        ++depth_;
        bool found = false;
        try {
            found = dispatch_(entry, args);
        } catch (...) {
            --depth_;
            throw;
        }
        --depth_;
        if (depth_ == 0 && idle_ && !inIdle_) {
            inIdle_ = true;
            try {
                idle_();
            } catch (...) {
                inIdle_ = false;
                throw;
            }
            inIdle_ = false;
        }
        return found;
    }
    // Depth of event nesting (0 when the host is idle).
    int depth() const { return depth_; }
    // Count of modal boxes open; the idle hook does not run inside one.
    void enterModal() { ++depth_; }
    void leaveModal() { --depth_; }

private:
    Dispatch dispatch_;
    IdleHook idle_;
    std::function<bool()> enabled_;
    int depth_ = 0;
    bool inIdle_ = false;
};

}  // namespace kb::mem
