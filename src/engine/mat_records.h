// The materials page's records: one design state per live instance of the
// page fmMat, found from the page object that every entry of the page
// receives as its first argument; and the page's default-instance reference,
// the instance through which the program reaches the page.
//
// The page's Initialize creates the record (CreateMatRecord) and sets the
// reference when it is empty; Terminate and the library's release free it
// (ReleaseMatRecord, ReleaseAllMatRecords), clearing the reference only when
// it holds that instance.  A record is handed out shared: an entry keeps the
// record it found alive until it returns, even if the page is destroyed
// meanwhile.  Release of the library releases every record.
#pragma once

#include <cstddef>
#include <memory>

#include "core/value.h"
#include "engine/design_state.h"
#include "host/host.h"

namespace kb::engine {

// Creates the record of a page instance, every scalar 0, False or "" and no
// array sized; a record the same page object still had is released first.
std::shared_ptr<DesignState> CreateMatRecord(const Object* page);
// The live record of a page instance; nullptr when it has none.
std::shared_ptr<DesignState> FindMatRecord(const Object* page);
// Frees the page's record and clears the default-instance reference when it
// holds this page; a second release does nothing.
void ReleaseMatRecord(const Object* page);
void ReleaseAllMatRecords();
std::size_t MatRecordCount();

// The default-instance reference; nullptr when empty.
host::UserForm* MatDefaultInstance();
// Sets the reference to page when it is empty; an existing one stays.
void SetMatDefaultInstanceIfEmpty(host::UserForm* page);

}  // namespace kb::engine
