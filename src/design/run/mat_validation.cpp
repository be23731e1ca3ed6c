#include "design/run/mat_validation.h"

#include <optional>
#include <string>

#include "core/convert.h"
#include "design/run/page_access.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/messages.h"

namespace kb::design {

namespace {

using Bound = std::optional<double>;

// One box of a check: empty, below lo or above hi.  A value that is not a
// number (or Null) raises, which the caller's test counts as a failure.
bool outOfRange(const Variant& v, Bound lo, Bound hi) {
    if (equals(v, Variant(EmptyText))) return true;
    if (lo && compare(v, Variant(*lo)) < 0) return true;
    if (hi && compare(v, Variant(*hi)) > 0) return true;
    return false;
}

struct Check {
    const char* control;
    Bound lo, hi;
    const char* message;
};

}  // namespace

void InpVal(host::UserForm& matPage) {
    Resume r("InpVal");
    ScreenUpdatingOff(r);
    shell::InitMsg();
    gErrorFlag = 0;
    const auto value = [&](const char* control) { return matPage.control(control).value(); };
    const auto fail = [&](const char* message) {
        gErrorFlag = 1;
        gMessageText = Variant(message);
        shell::MsgAndFocusNext(&matPage, gMessageText, gMessageCritical);
    };
    const auto failsRange = [&](const Check& c) {
        return r.test(c.control, [&] { return outOfRange(value(c.control), c.lo, c.hi); });
    };

    const Check before[] = {
        {"cmbFy", 415.0, std::nullopt, kMainSteelGradeMessage},
        {"cmbMinDia", 12.0, 32.0, kMainBarDiaMessage},
        {"txtSpaMin", 32.0, 150.0, kMinBarSpacingMessage},
        {"txtSpaMax", 70.0, 300.0, kMaxBarSpacingMessage},
        {"cmbTieFy", 415.0, std::nullopt, kTieGradeMessage},
        {"cmbTieMinDia", 8.0, 16.0, kTieDiaMessage},
        {"txtTieSpaMin", 75.0, 300.0, kMinTieSpacingMessage},
        {"txtTieSpaMax", 100.0, 450.0, kMaxTieSpacingMessage},
    };
    for (const Check& c : before)
        if (failsRange(c)) return fail(c.message);

    const bool wall = r.test("chkWallLXO", [] {
        return ValueIs(PageControl("fmDimInp", "chkWallLXO").value(), true) ||
               ValueIs(PageControl("fmDimInp", "chkWallLZO").value(), true);
    });
    if (wall && failsRange({"txtWallDen", 0.0, 30.0, kWallDensityMessage})) return fail(kWallDensityMessage);

    const Check middle[] = {
        {"cmbFcu", 20.0, std::nullopt, kConcreteGradeMessage},
        {"txtCover", 25.0, 75.0, kCoverMessage},
        {"txtRatCon", 0.0, 300.0, kConcreteRateMessage},
        {"txtRatSte", 0.0, 4000.0, kSteelRateMessage},
        {"txtRatFor", 0.0, 50.0, kFormworkRateMessage},
    };
    for (const Check& c : middle)
        if (failsRange(c)) return fail(c.message);

    const bool footing = r.test("optProBOQ", [&] {
        return ValueIs(value("optProBOQ"), true) || ValueIs(value("chkCADDra"), true);
    });
    if (footing) {
        const Check footingChecks[] = {
            {"txtFooThi", 300.0, std::nullopt, kFootingInputMessage},
            {"cmbFooBarDia", 8.0, std::nullopt, kFootingInputMessage},
            {"txtFooBarCov", 50.0, std::nullopt, kFootingInputMessage},
        };
        for (const Check& c : footingChecks)
            if (failsRange(c)) return fail(c.message);
    }

    if (failsRange({"cmbPedTyp", std::nullopt, std::nullopt, kPedestalNumberMessage}))
        return fail(kPedestalNumberMessage);
}

}  // namespace kb::design
