/*
 * Finds the effective-length page that belongs to the chosen design code, loads and labels it, and
 * resets the factor tables of the US, BS and EU pages. ShowEffLenForm refreshes gDesignCode, puts
 * the page name into gFormName through GetEffLenForm, and keeps the page in gForm, using the
 * loaded one or adding it. ResetEffLenForms gives each table its standard look before writing its
 * preset values. Every host call is a step of one Resume, so a failing call is skipped and the
 * rest still run.
 */
#include "shell/efflen_pages.h"

#include <cstdint>
#include <string>

#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "host/host.h"
#include "shell/codes.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/pages.h"

namespace kb::shell {

namespace {

// The page is looked up by name on every call; nothing is cached.
host::UserForm& page(const char* name) { return engine::hostApp().userForms().form(name); }

// Writes the plan labels of the orientation into the four axis boxes, in
// the order minor 1, minor 2, major 1, major 2.
template <class Step>
void writeAxisLabels(host::UserForm& form, Step&& step) {
    std::int16_t orientation = 0;
    GetColOri(orientation);
    const AxisLabels* row = AxisLabelsFor(orientation);
    // An orientation that has no label row writes nothing.
    if (row == nullptr) return;
    const struct {
        const char* box;
        const char* text;
    } writes[] = {{"txtAxiMin1", row->minorPlan},
                  {"txtAxiMin2", row->minorPlan},
                  {"txtAxiMaj1", row->majorPlan},
                  {"txtAxiMaj2", row->majorPlan}};
    // The Step argument decides what happens to failures: ShowEffLenForm either wraps each write
    // in a Resume step named after the box, or calls it directly so that an error goes to the
    // caller.
    for (const auto& w : writes) step(w.box, [&] { form.control(w.box).setText(w.text); });
}

// Writes one preset into a box of a page.
void writePreset(Resume& r, const char* pageName, const std::string& box, const Variant& value) {
    // The page lookup is inside the step, so a missing page is skipped once for each box.
    r.step(box.c_str(), [&] { page(pageName).control(box).setValue(value); });
}

}  // namespace

void GetEffLenForm(std::string& formName) {
    Resume r("GetEffLenForm");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    // The loop does not stop at the first match, so when several options are set, the last one in
    // kEffLenPageOfCode wins.
    for (const EffLenPageOfCode& c : kEffLenPageOfCode)
        if (OptionSet(r, kDesignCodePage, c.option)) formName = c.page;
}

void ShowEffLenForm() {
    Resume r("ShowEffLenForm");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    GetDesCod(gDesignCode);
    GetEffLenForm(gFormName);
    r.set("GetLoadedForm", gForm, [] { return GetLoadedForm(gFormName); });
    if (gForm != nullptr) {
        // A page already loaded is labelled with failures skipped.
        writeAxisLabels(*gForm, [&r](const char* label, auto&& f) { r.step(label, f); });
        return;
    }
    r.set("UserForms.Add", gForm, [] { return &engine::hostApp().userForms().add(gFormName); });
    // Reached when the add gave no page.
    if (gForm == nullptr) {
        gMessageText = Variant("The UserForm '" + gFormName + "' could not be found.");
        MsgBoxPlain(gMessageText, gMessageCritical);
        return;
    }
    // A newly added page is hidden before it is labelled, so it stays loaded but unseen.
    r.step("Hide", [] { gForm->hide(); });
    // A page that had to be added is labelled with failures passed on.
    writeAxisLabels(*gForm, [](const char*, auto&& f) { f(); });
}

void ResetEffLenForms() {
    Resume r("ResetEffLenForms");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });

    // The looks first, then the values.
    r.step("ResetEffLenUSMx", [] { ResetEffLenUSMx(); });
    r.step("ResetEffLenUSMz", [] { ResetEffLenUSMz(); });
    // For example, txtELUSMx1 receives USPreset(1), which is 0.65.
    for (const char* axis : {"Mx", "Mz"})
        for (int mode = 1; mode <= 6; ++mode)
            writePreset(r, kEffLenUSPage, std::string("txtELUS") + axis + std::to_string(mode),
                        forms::USPreset(mode));

    r.step("ResetEffLenBSBraMx", [] { ResetEffLenBSBraMx(); });
    r.step("ResetEffLenBSUnbMx", [] { ResetEffLenBSUnbMx(); });
    r.step("ResetEffLenBSBraMz", [] { ResetEffLenBSBraMz(); });
    r.step("ResetEffLenBSUnbMz", [] { ResetEffLenBSUnbMz(); });
    for (const char* axis : {"Mx", "Mz"}) {
        for (int b = 1; b <= 3; ++b)
            for (int t = 1; t <= 3; ++t)
                writePreset(r, kEffLenBSPage,
                            std::string("txtBSBra") + axis + "B" + std::to_string(b) + "T" + std::to_string(t),
                            forms::BSBracedPreset(b, t));
        // Combinations that the unbraced table does not give, such as B2T4, receive the text "-".
        for (int b = 1; b <= 3; ++b)
            for (int t = 1; t <= 4; ++t)
                writePreset(r, kEffLenBSPage,
                            std::string("txtBSUnb") + axis + "B" + std::to_string(b) + "T" + std::to_string(t),
                            forms::BSUnbracedPreset(b, t));
    }

    r.step("ResetEffLenEUMx", [] { ResetEffLenEUMx(); });
    r.step("ResetEffLenEUMz", [] { ResetEffLenEUMz(); });
    // Modes 6 and 7 receive empty text and are left for the user to fill in.
    for (const char* axis : {"Mx", "Mz"})
        for (int mode = 1; mode <= 7; ++mode)
            writePreset(r, kEffLenEUPage, std::string("txtELEU") + axis + std::to_string(mode),
                        forms::EUPreset(mode));
}

}  // namespace kb::shell
