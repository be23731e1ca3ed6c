// A deliverable (or the test library) loaded as the spreadsheet loads it:
// dlopen, every entry found by name with dlsym and called with the one
// calling convention of exports/entry_abi.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/value.h"
#include "exports/entry_abi.h"
#include "mem/events.h"

namespace kb::mem {

class Deliverable {
public:
    // Loads the library; throws std::runtime_error with the loader's message
    // when it cannot be loaded.
    explicit Deliverable(const std::string& path);
    // Releases the engine (when started) and unloads the library.
    ~Deliverable();
    Deliverable(const Deliverable&) = delete;
    Deliverable& operator=(const Deliverable&) = delete;

    const std::string& path() const { return path_; }

    // The entry of that name, or nullptr.  Look-ups are cached.
    EntryFn entry(const std::string& name);
    // Calls the entry when it exists; returns whether it did.
    bool call(const std::string& name, std::vector<Variant>& args, Variant* result = nullptr);

    // Start-up with the workbook the library runs in; release.
    void startUp(Object& workbook);
    void release();
    bool started() const { return started_; }

    // The event dispatch for an EventBus: calls the entry of the event's name
    // (false when the library has none).
    EventBus::Dispatch dispatcher();

private:
    std::string path_;
    void* handle_ = nullptr;
    std::map<std::string, EntryFn> cache_;
    bool started_ = false;
};

// The deliverable beside a program built in the same tree: kestrabel64.so
// or kestrabel32.so after the program's own bitness, in the program's folder.
std::string defaultDeliverablePath(const std::string& programPath);

}  // namespace kb::mem
