/*
 * Loads a shared library with dlopen and calls its exports by name through one entry signature,
 * caching each lookup. startUp hands the workbook to the start-up entry and marks the library
 * started; the destructor then calls the release entry before dlclose. dispatcher wraps call for
 * an EventBus.
 */
#include "mem/deliverable.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace kb::mem {

Deliverable::Deliverable(const std::string& path) : path_(path) {
    // RTLD_NOW resolves every undefined symbol at load time, so a missing dependency fails here
    // rather than at a later call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load " + path + ": " + (why ? why : "unknown error"));
    }
}

Deliverable::~Deliverable() {
    if (started_) release();
    if (handle_) dlclose(handle_);
}

EntryFn Deliverable::entry(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    // A missing entry is cached as nullptr too, so repeated misses do not search the library
    // again.
    EntryFn fn = reinterpret_cast<EntryFn>(dlsym(handle_, name.c_str()));
    cache_.emplace(name, fn);
    return fn;
}

bool Deliverable::call(const std::string& name, std::vector<Variant>& args, Variant* result) {
    EntryFn fn = entry(name);
    if (!fn) return false;
    Variant ignored;
    // An empty argument list is passed as a null pointer with count 0, and a caller that wants no
    // result still gives the entry a slot to write.
    fn(args.empty() ? nullptr : args.data(), static_cast<std::int32_t>(args.size()), result ? result : &ignored);
    return true;
}

void Deliverable::startUp(Object& workbook) {
    std::vector<Variant> args{Variant(&workbook)};
    if (!call(kStartUpEntry, args)) throw std::runtime_error(path_ + " has no start-up entry");
    started_ = true;
}

void Deliverable::release() {
    std::vector<Variant> args;
    call(kReleaseEntry, args);
    started_ = false;
}

EventBus::Dispatch Deliverable::dispatcher() {
    return [this](const std::string& name, std::vector<Variant>& args) { return call(name, args); };
}

std::string defaultDeliverablePath(const std::string& programPath) {
    namespace fs = std::filesystem;
    const char* name = sizeof(void*) == 8 ? "kestrabel64.so" : "kestrabel32.so";
    fs::path dir = fs::path(programPath).parent_path();
    return (dir / name).string();
}

}  // namespace kb::mem
