/*
 * Handles the materials page's life and its two bill-of-quantities options. Initialize builds the
 * instance's design record, sizes it and fits the page; query close hands the close request to the
 * close-box rule; terminate frees the record. Both option routines, and their click handlers, go
 * through setBoqOption, which clears the footing inputs and enables or disables them before
 * selecting the option.
 */
#include "design/run/mat_page.h"

#include "design/run/page_access.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/mat_records.h"
#include "shell/form_fit.h"
#include "shell/messages.h"

namespace kb::design {

namespace {

constexpr const char* kFootingInputs[] = {"txtFooThi", "cmbFooBarDia", "txtFooBarCov"};

// The steps both options share: the footing inputs emptied, the starter
// bars unticked, the four enabled or not, then the option selected.
void setBoqOption(const char* procedure, host::UserForm& page, bool prepare) {
    Resume r(procedure);
    ScreenUpdatingOff(r);
    for (const char* c : kFootingInputs) r.step(c, [&] { page.control(c).setValue(Variant(EmptyText)); });
    r.step("chkFooStaBar", [&] { page.control("chkFooStaBar").setValue(Variant(false)); });
    // Disabling comes after the clearing, so the Ski option leaves the four inputs both empty and
    // locked.
    for (const char* c : kFootingInputs) r.step(c, [&] { page.control(c).setEnabled(prepare); });
    r.step("chkFooStaBar.Enabled", [&] { page.control("chkFooStaBar").setEnabled(prepare); });
    const char* option = prepare ? "optProBOQ" : "optSkiBOQ";
    r.step(option, [&] { page.control(option).setValue(Variant(true)); });
}

}  // namespace

void MatUserFormInitialize(host::UserForm& page) {
    auto state = engine::CreateMatRecord(&page);
    engine::SetMatDefaultInstanceIfEmpty(&page);
    // When the arrays cannot be sized for 1 joint by 1 combination, the page is left unfitted.
    if (!engine::ResizeDesignState(*state, 1, 1)) return;
    shell::FitFormToScreen(engine::hostApp(), page, kMatPageMaxHeight, kMatPageMaxWidth);
}

void MatUserFormQueryClose(std::int16_t& cancel, std::int16_t& closeMode) {
    Resume r("fmMat.UserForm_QueryClose");
    ScreenUpdatingOff(r);
    shell::DisableCloseMsg(cancel, closeMode);
}

void MatUserFormTerminate(host::UserForm& page) { engine::ReleaseMatRecord(&page); }

void OptProBOQClick(host::UserForm& page) {
    Resume r("optProBOQ_Click");
    ScreenUpdatingOff(r);
    SetProBOQ(page);
}

void OptSkiBOQClick(host::UserForm& page) {
    Resume r("optSkiBOQ_Click");
    ScreenUpdatingOff(r);
    SetSkiBOQ(page);
}

void SetProBOQ(host::UserForm& page) { setBoqOption("SetProBOQ", page, true); }

void SetSkiBOQ(host::UserForm& page) { setBoqOption("SetSkiBOQ", page, false); }

}  // namespace kb::design
