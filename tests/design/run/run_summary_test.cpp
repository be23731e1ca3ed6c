// The run's summary before any size is chosen: one line saying so, never
// the numbers of an empty state.
#include <gtest/gtest.h>

#include "design/run/run_summary.h"
#include "engine/chosen_design.h"

namespace kb::design {
namespace {

TEST(RunSummary, NoChosenSizeSaysSo) {
    engine::DesignState s;
    EXPECT_EQ(DesignRunSummary(s), std::vector<std::string>{kNoDesignSummary});
    // A chosen index without the published size is no design either.
    s.ChosenIdxX = 1;
    s.ChosenIdxZ = 1;
    gPedestalSizeX = 0;
    EXPECT_EQ(DesignRunSummary(s), std::vector<std::string>{kNoDesignSummary});
}

}  // namespace
}  // namespace kb::design
