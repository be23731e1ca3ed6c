// What the entries of the input pages share: the page an event is for
// (args[0]; the host's page object is the page's instance), and the page
// events that every input page handles alike.
#pragma once

#include <cstdint>

#include "core/convert.h"
#include "core/error.h"
#include "exports/entry.h"
#include "host/host.h"
#include "shell/form_fit.h"
#include "shell/messages.h"

namespace kb::exports {

inline host::UserForm& pageArg(Args& a) {
    if (!a[0].isObject()) raise(err::ObjectRequired);
    auto* page = dynamic_cast<host::UserForm*>(a[0].objectValue());
    if (page == nullptr) raise(err::ObjectRequired);
    return *page;
}

// UserForm_Initialize(page) and UserForm_Terminate(page).
inline void pageInitialize(Args& a) { shell::InitializeInputPage(pageArg(a)); }
inline void pageTerminate(Args& a) { shell::TerminateInputPage(pageArg(a)); }

// UserForm_QueryClose(page, Cancel by reference, CloseMode): the close box
// is refused.
inline void pageQueryClose(Args& a) {
    std::int16_t cancel = CInt(a[1]);
    shell::DisableCloseMsg(cancel, CInt(a[2]));
    a[1] = Variant(cancel);
}

}  // namespace kb::exports
