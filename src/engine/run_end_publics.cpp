/*
 * Defines the run-end results and queues their reset to 0, empty and null at release.
 */
#include "engine/run_end_publics.h"

#include "engine/publics.h"

namespace kb {

std::int16_t gDXFResult = 0;
std::string gPdfPath;
host::Sheet* gSummarySheet = nullptr;

namespace {
const ReleaseRegistration kReleaseRunEndPublics([] {
    gDXFResult = 0;
    gPdfPath.clear();
    gSummarySheet = nullptr;
});
}  // namespace

}  // namespace kb
