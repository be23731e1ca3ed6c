/*
 * Holds the eight public block sizes of the dimension-style grid and hands them out as blocks. The
 * sizes start at 0, and only SetDimStyCounts gives them their values; DimStyleBlocks reads them
 * when it is called, so a walk over the grid that skips SetDimStyCounts sees eight empty blocks.
 */
#include "persist/dim_style_counts.h"

#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"

namespace kb {

std::int16_t gDimStyleFirstColumnTextCount = 0;
std::int16_t gDimStyleFirstColumnComboCount = 0;
std::int16_t gDimStyleSecondColumnTextCount = 0;
std::int16_t gDimStyleSecondColumnComboCount = 0;
std::int16_t gDimStyleThirdColumnTextCount = 0;
std::int16_t gDimStyleThirdColumnComboCount = 0;
std::int16_t gDimStyleFourthColumnTextCount = 0;
std::int16_t gDimStyleFourthColumnComboCount = 0;

namespace {
void setAll(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t e, std::int16_t f,
            std::int16_t g, std::int16_t h) {
    gDimStyleFirstColumnTextCount = a;
    gDimStyleFirstColumnComboCount = b;
    gDimStyleSecondColumnTextCount = c;
    gDimStyleSecondColumnComboCount = d;
    gDimStyleThirdColumnTextCount = e;
    gDimStyleThirdColumnComboCount = f;
    gDimStyleFourthColumnTextCount = g;
    gDimStyleFourthColumnComboCount = h;
}

// The callback handed to ReleaseRegistration puts every size back to 0.
const ReleaseRegistration kRelease([] { setAll(0, 0, 0, 0, 0, 0, 0, 0); });
}  // namespace

void SetDimStyCounts() {
    Resume r("SetDimStyCounts");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    // Grid order, text then combo per column: 4+14+14+6+9+11+8+10 gives 76 controls, so after the
    // style name in J1 the grid fills J2 to J77.
    setAll(4, 14, 14, 6, 9, 11, 8, 10);
}

std::array<DimStyleBlock, 8> DimStyleBlocks() {
    return {{
        {"txtDimStyFirCol", gDimStyleFirstColumnTextCount, 1, false},
        {"cmbDimStyFirCol", gDimStyleFirstColumnComboCount, 1, true},
        {"txtDimStySecCol", gDimStyleSecondColumnTextCount, 2, false},
        {"cmbDimStySecCol", gDimStyleSecondColumnComboCount, 2, true},
        {"txtDimStyThiCol", gDimStyleThirdColumnTextCount, 3, false},
        {"cmbDimStyThiCol", gDimStyleThirdColumnComboCount, 3, true},
        {"txtDimStyFouCol", gDimStyleFourthColumnTextCount, 4, false},
        {"cmbDimStyFouCol", gDimStyleFourthColumnComboCount, 4, true},
    }};
}

}  // namespace kb
