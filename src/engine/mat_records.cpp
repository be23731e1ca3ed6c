/*
 * Keeps a map from page object to its shared design state, plus one default-instance pointer.
 * Creation, lookup and release all go through the same map, and a release also drops the default
 * pointer when it names the released page.
 */
#include "engine/mat_records.h"

#include <map>

#include "engine/publics.h"

namespace kb::engine {

namespace {

std::map<const Object*, std::shared_ptr<DesignState>>& records() {
    static std::map<const Object*, std::shared_ptr<DesignState>> r;
    return r;
}

host::UserForm* gMatDefaultInstance = nullptr;

const ReleaseRegistration kReleaseMatRecords([] { ReleaseAllMatRecords(); });

}  // namespace

std::shared_ptr<DesignState> CreateMatRecord(const Object* page) {
    // Releasing first also empties the default-instance reference when it holds this page, so
    // Initialize has to set it again after creating the record.
    ReleaseMatRecord(page);
    auto state = std::make_shared<DesignState>();
    records()[page] = state;
    return state;
}

std::shared_ptr<DesignState> FindMatRecord(const Object* page) {
    auto it = records().find(page);
    return it == records().end() ? nullptr : it->second;
}

void ReleaseMatRecord(const Object* page) {
    if (page != nullptr && static_cast<const Object*>(gMatDefaultInstance) == page) gMatDefaultInstance = nullptr;
    records().erase(page);
}

void ReleaseAllMatRecords() {
    records().clear();
    gMatDefaultInstance = nullptr;
}

std::size_t MatRecordCount() { return records().size(); }

host::UserForm* MatDefaultInstance() { return gMatDefaultInstance; }

void SetMatDefaultInstanceIfEmpty(host::UserForm* page) {
    if (gMatDefaultInstance == nullptr) gMatDefaultInstance = page;
}

}  // namespace kb::engine
