// The single instance of each input page: a page's Initialize registers the
// new instance when none of its class is registered yet, and its Terminate
// drops the registration when the terminating instance is the registered
// one.  Release forgets every registration.
#pragma once

#include <string>

#include "host/host.h"

namespace kb::engine {

void RegisterPageInstance(host::UserForm& page);
void DropPageInstance(host::UserForm& page);
// The registered instance of the page class (case ignored), or nullptr.
host::UserForm* PageInstance(const std::string& className);

}  // namespace kb::engine
