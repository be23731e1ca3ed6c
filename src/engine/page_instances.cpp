/*
 * Maps the lower-cased class name of each page to one registered instance, so lookups by class
 * name ignore case.
 */
#include "engine/page_instances.h"

#include <map>

#include "core/convert.h"
#include "engine/publics.h"

namespace kb::engine {

namespace {

// Lower-case class name -> registered instance.
std::map<std::string, host::UserForm*> gInstances;

const ReleaseRegistration gReleaseInstances([] { gInstances.clear(); });

std::string key(const host::UserForm& page) { return LCase(page.typeName()); }

}  // namespace

// try_emplace keeps an existing registration, so a second instance of the same class is never
// stored.
void RegisterPageInstance(host::UserForm& page) { gInstances.try_emplace(key(page), &page); }

void DropPageInstance(host::UserForm& page) {
    auto it = gInstances.find(key(page));
    // The identity check stops an unregistered instance from dropping the registered one.
    if (it != gInstances.end() && it->second == &page) gInstances.erase(it);
}

host::UserForm* PageInstance(const std::string& className) {
    auto it = gInstances.find(LCase(className));
    return it == gInstances.end() ? nullptr : it->second;
}

}  // namespace kb::engine
