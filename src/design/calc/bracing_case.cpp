#include "design/calc/bracing_case.h"

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"

namespace kb::design {

void GetBraCas(const ButtonIsSet& isSet, std::int16_t& BracingCase) {
    if (isSet("fmDesCod", "optDesCodUS")) return;
    if (isSet("fmDesCod", "optDesCodBS")) return;
    if (isSet("fmDesCod", "optDesCodEU")) {
        BracingCase = isSet("fmEffLenEU", "optELEUMx2") && isSet("fmEffLenEU", "optELEUMz2") ? 1 : 2;
    } else if (isSet("fmDesCod", "optDesCodIS") || isSet("fmDesCod", "optDesCodIE")) {
        BracingCase = isSet("fmEffLenIS", "optELFMx7") && isSet("fmEffLenIS", "optELFMz7") ? 1 : 2;
    }
}

void GetBraCas(std::int16_t& BracingCase) {
    Resume r("GetBraCas");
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
