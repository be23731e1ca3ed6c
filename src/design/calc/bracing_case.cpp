/*
 * Sets the pedestal's bracing case from option buttons read through a caller's predicate. The
 * second overload supplies a predicate that reads the host's user forms inside a Resume named for
 * the routine.
 */
#include "design/calc/bracing_case.h"

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "shell/pages.h"

namespace kb::design {

void GetBraCas(const ButtonIsSet& isSet, std::int16_t& BracingCase) {
    if (isSet(shell::kDesignCodePage, "optDesCodUS")) return;
    if (isSet(shell::kDesignCodePage, "optDesCodBS")) return;
    if (isSet(shell::kDesignCodePage, "optDesCodEU")) {
        // The && reads optELEUMz2 only when optELEUMx2 is set, so a cleared first button gives 2
        // after a single read.
        BracingCase = isSet(shell::kEffLenEUPage, "optELEUMx2") && isSet(shell::kEffLenEUPage, "optELEUMz2") ? 1 : 2;
    } else if (isSet(shell::kDesignCodePage, "optDesCodIS") || isSet(shell::kDesignCodePage, "optDesCodIE")) {
        BracingCase = isSet(shell::kEffLenISPage, "optELFMx7") && isSet(shell::kEffLenISPage, "optELFMz7") ? 1 : 2;
    }
}

void GetBraCas(std::int16_t& BracingCase) {
    Resume r("GetBraCas");
    // Screen updating goes off before any form is read.
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    GetBraCas(
        [&r](const char* page, const char* button) {
            return r.test(button, [&] {
                return CBool(engine::hostApp().userForms().form(page).control(button).value());
            });
        },
        BracingCase);
}

}  // namespace kb::design
