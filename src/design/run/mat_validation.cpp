/*
 * Validates the materials page before a run by walking fixed tables of Check rows in order. Each
 * row is tested by outOfRange and, when it carries a list, by inList, with the spacing-order,
 * wall, footing and pedestal rules placed between the tables. Every test goes through the
 * procedure's Resume, so a value that raises counts as failing. The first failure calls fail,
 * which sets gErrorFlag and gMessageText and shows the text, and the procedure then returns at
 * once. The two footing message builders compose their texts from the range constants and
 * groupedText.
 */
#include "design/run/mat_validation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "core/convert.h"
#include "design/run/page_access.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/lists.h"
#include "shell/messages.h"
#include "shell/pages.h"

namespace kb::design {

namespace {

using Bound = std::optional<double>;

// One box of a check: empty, below lo or above hi.  A value that is not a
// number (or Null) raises, which the caller's test counts as a failure.
bool outOfRange(const Variant& v, Bound lo, Bound hi) {
    // An empty box fails before any comparison, so the bounds never see EmptyText.
    if (equals(v, Variant(EmptyText))) return true;
    if (v.isString() && !CommasGroupThousands(v.stringValue())) return true;
    if (lo && compare(v, Variant(*lo)) < 0) return true;
    if (hi && compare(v, Variant(*hi)) > 0) return true;
    return false;
}

struct Check {
    const char* control;
    Bound lo, hi;
    const char* message;
    // The values the charts and tables cover (none: any in range).
    std::vector<double> list = {};
    const char* listMessage = nullptr;
};

bool IsWholeNumber(const Variant& v) {
    const double x = CDbl(v);
    // Truncates through int64 and compares back: 3.0 passes, while 3.5 becomes 3 and fails; the
    // only caller runs it after the 1-to-10 range test.
    return x == static_cast<double>(static_cast<std::int64_t>(x));
}

bool inList(const Variant& v, const std::vector<double>& list) {
    const double x = CDbl(v);
    // Equality is exact: 25 matches a list entry of 25, but 25.0001 does not.
    return std::find(list.begin(), list.end(), x) != list.end();
}

template <std::size_t N>
std::vector<double> listOf(const std::array<std::int16_t, N>& series) {
    return std::vector<double>(series.begin(), series.end());
}

// A length in mm as the messages write it: its general text with the
// thousands grouped ("2,490", "230.5").
std::string groupedText(double x) {
    const std::string text = numText(x);
    // digits is the count of characters before the decimal point, or the whole length when there
    // is none.
    const std::size_t digits = std::min(text.find('.'), text.size());
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A comma goes before each integer-part character that has a multiple of three digits
        // after it. For "2490", digits is 4, and i = 1 leaves 3, which gives "2,490"; for "-230",
        // the comma after the sign is skipped.
        if (i > 0 && i < digits && (digits - i) % 3 == 0 && text[i - 1] != '-') out += ',';
        out += text[i];
    }
    return out;
}

}  // namespace

std::string FootingRangesMessage(double coverLimit) {
    const std::string limit =
        std::isnan(coverLimit) ? "half the thickness less one bar diameter" : groupedText(coverLimit) + " mm";
    return std::string(kFootingInputMessage) + NewLine() + "The footing thickness must be from " +
           groupedText(kFootingThicknessMin) + " to " + groupedText(kFootingThicknessMax) +
           " mm and the cover to its bars from " + groupedText(kFootingBarCoverMin) + " mm to less than " + limit +
           ".";
}

std::string FootingBarDiaMessage() {
    std::string list;
    for (std::size_t i = 0; i < shell::kFootingDiameterSeries.size(); ++i) {
        // Entries are separated by ", ", except before the last entry, which gets " or ".
        if (i > 0) list += i + 1 == shell::kFootingDiameterSeries.size() ? " or " : ", ";
        list += numText(shell::kFootingDiameterSeries[i]);
    }
    return std::string(kFootingInputMessage) + NewLine() + "The footing bar diameter must be one of " + list +
           " mm.";
}

void InpVal(host::UserForm& matPage) {
    Resume r("InpVal");
    ScreenUpdatingOff(r);
    shell::InitMsg();
    // Cleared first, so the flag is 0 when every check passes; only fail sets it.
    gErrorFlag = 0;
    const auto value = [&](const char* control) { return matPage.control(control).value(); };
    const auto fail = [&](const std::string& message) {
        gErrorFlag = 1;
        gMessageText = Variant(message);
        shell::MsgAndFocusNext(&matPage, gMessageText, gMessageCritical);
    };
    const auto failsRange = [&](const Check& c) {
        return r.test(c.control, [&] { return outOfRange(value(c.control), c.lo, c.hi); });
    };
    const auto failsList = [&](const Check& c) {
        // A Check with no list passes this test without reading its control.
        return !c.list.empty() && r.test(c.control, [&] { return !inList(value(c.control), c.list); });
    };
    // The minimum above the maximum (both already in range).
    const auto reversed = [&](const char* low, const char* high) {
        return r.test(low, [&] { return CDbl(value(low)) > CDbl(value(high)); });
    };

    const Check before[] = {
        {"cmbFy", 415.0, std::nullopt, kMainSteelGradeMessage, listOf(shell::kSteelGradeSeries),
         kMainSteelGradeListMessage},
        {"cmbMinDia", 12.0, 32.0, kMainBarDiaMessage, listOf(shell::kBarDiameterSeries), kMainBarDiaListMessage},
        {"txtSpaMin", 32.0, 150.0, kMinBarSpacingMessage},
        {"txtSpaMax", 70.0, 300.0, kMaxBarSpacingMessage},
        {"cmbTieFy", 415.0, std::nullopt, kTieGradeMessage, listOf(shell::kSteelGradeSeries), kTieGradeListMessage},
        {"cmbTieMinDia", 8.0, 16.0, kTieDiaMessage, listOf(shell::kTieDiameterSeries), kTieDiaListMessage},
        {"txtTieSpaMin", 75.0, 300.0, kMinTieSpacingMessage},
        {"txtTieSpaMax", 100.0, 450.0, kMaxTieSpacingMessage},
    };
    for (const Check& c : before) {
        if (failsRange(c)) return fail(c.message);
        if (failsList(c)) return fail(c.listMessage);
        // The order test runs only after the maximum's own range test has passed, so both sides
        // are in range when they are compared.
        if (std::string(c.control) == "txtSpaMax" && reversed("txtSpaMin", "txtSpaMax"))
            return fail(kBarSpacingOrderMessage);
        if (std::string(c.control) == "txtTieSpaMax" && reversed("txtTieSpaMin", "txtTieSpaMax"))
            return fail(kTieSpacingOrderMessage);
    }

    // If the dimensions page cannot be read, r.test counts the condition as true and the wall
    // density is checked.
    const bool wall = r.test("chkWallLXO", [] {
        return ValueIs(PageControl(shell::kDimensionsPage, "chkWallLXO").value(), true) ||
               ValueIs(PageControl(shell::kDimensionsPage, "chkWallLZO").value(), true);
    });
    if (wall && failsRange({"txtWallDen", 0.0, 30.0, kWallDensityMessage})) return fail(kWallDensityMessage);

    const Check middle[] = {
        {"cmbFcu", 20.0, std::nullopt, kConcreteGradeMessage, {20.0, 25.0, 30.0, 35.0, 40.0},
         kConcreteGradeListMessage},
        {"txtCover", 25.0, 75.0, kCoverMessage},
        {"txtRatCon", 0.0, 300.0, kConcreteRateMessage},
        {"txtRatSte", 0.0, 4000.0, kSteelRateMessage},
        {"txtRatFor", 0.0, 50.0, kFormworkRateMessage},
    };
    for (const Check& c : middle) {
        if (failsRange(c)) return fail(c.message);
        if (failsList(c)) return fail(c.listMessage);
    }

    // The footing is checked when either the bill-of-quantities option or the drawing check box is
    // on.
    const bool footing = r.test("optProBOQ", [&] {
        return ValueIs(value("optProBOQ"), true) || ValueIs(value("chkCADDra"), true);
    });
    if (footing) {
        // A footing the drawing and the quantities can show: its bars, and
        // their cover, inside the thickness.
        const Check thickness{"txtFooThi", kFootingThicknessMin, kFootingThicknessMax, kFootingInputMessage};
        if (failsRange(thickness)) return fail(FootingRangesMessage(std::nan("")));
        const std::vector<double> diameters = listOf(shell::kFootingDiameterSeries);
        // The diameter's range runs from the series' first entry to its last, and the list test
        // then demands an exact member.
        const Check diameter{"cmbFooBarDia", diameters.front(), diameters.back(), kFootingInputMessage, diameters};
        if (failsRange(diameter) || failsList(diameter)) return fail(FootingBarDiaMessage());
        double limit = std::nan("");
        // limit stays NaN if either value cannot be read; then !(cover < NaN) is true and the
        // cover fails. For example, a thickness of 600 and a diameter of 20 give 280, so 279
        // passes and 280 fails.
        r.set("txtFooBarCov", limit, [&] { return CDbl(value("txtFooThi")) / 2.0 - CDbl(value("cmbFooBarDia")); });
        if (failsRange({"txtFooBarCov", kFootingBarCoverMin, std::nullopt, kFootingInputMessage}) ||
            r.test("txtFooBarCov", [&] { return !(CDbl(value("txtFooBarCov")) < limit); }))
            return fail(FootingRangesMessage(limit));
    }

    // A whole number from 1 to 10: the quantities table has a row for each
    // (0 would write over its heading row, 11 over its grand total).
    if (failsRange({"cmbPedTyp", 1.0, 10.0, kPedestalNumberMessage}) ||
        r.test("cmbPedTyp", [&] { return !IsWholeNumber(value("cmbPedTyp")); }))
        return fail(kPedestalNumberMessage);
}

}  // namespace kb::design
