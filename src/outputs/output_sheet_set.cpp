#include "outputs/output_sheet_set.h"

namespace kb::outputs {

void CreateOutputSheets(const Variant& noTensionSheets, const Variant& withBOQ, const Variant& sizeX,
                        const Variant& sizeZ) {
    (void)noTensionSheets;
    (void)withBOQ;
    (void)sizeX;
    (void)sizeZ;
}

}  // namespace kb::outputs
