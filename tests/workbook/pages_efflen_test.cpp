// The four effective-length pages: every control their procedures and the
// rest of the workbook use, the option groups, and the factor tables with
// their preset factors in the plain (not highlighted) look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mem/controls.h"
#include "mem/events.h"
#include "mem/forms.h"
#include "fixtures/workbook/page_defs.h"
#include "mem/pagedef.h"

namespace kb::mem {
namespace {

using Names = std::vector<std::string>;

const Names kEffLenPages = {"fmEffLenBS", "fmEffLenEU", "fmEffLenIS", "fmEffLenUS"};

// Both ends are inclusive, and from > to gives an empty list; ("optELEUMx", 1, 7) yields
// optELEUMx1 through optELEUMx7.
Names numbered(const std::string& prefix, int from, int to) {
    Names out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// ---- what the pages must hold ----------------------------------------------------

// One option group: choosing one member clears the others, and nothing else.
struct effLenGroup {
    std::string page;
    Names members;
};

// Six fixed groups for the EU, US and IS pages plus four BS groups per axis give fourteen groups,
// each tied to one page by name.
std::vector<effLenGroup> optionGroups() {
    std::vector<effLenGroup> g = {
        {"fmEffLenEU", numbered("optELEUMx", 1, 7)}, {"fmEffLenEU", numbered("optELEUMz", 1, 7)},
        {"fmEffLenUS", numbered("optELUSMx", 1, 6)}, {"fmEffLenUS", numbered("optELUSMz", 1, 6)},
        {"fmEffLenIS", numbered("optELFMx", 1, 7)},  {"fmEffLenIS", numbered("optELFMz", 1, 7)},
    };
    // BS: per axis a bottom and a top group for the braced table (top 1 to 3)
    // and for the unbraced table (top 1 to 4); a braced and an unbraced
    // bottom condition may be chosen at the same time.
    for (const char* axis : {"Mx", "Mz"}) {
        const std::string a = axis;
        g.push_back({"fmEffLenBS", numbered("optBSBra" + a + "B", 1, 3)});
        g.push_back({"fmEffLenBS", numbered("optBSBra" + a + "T", 1, 3)});
        g.push_back({"fmEffLenBS", numbered("optBSUnb" + a + "B", 1, 3)});
        // The unbraced top group has four members where the braced one has three, one per column
        // of the unbraced grid below.
        g.push_back({"fmEffLenBS", numbered("optBSUnb" + a + "T", 1, 4)});
    }
    return g;
}

// A grid of factor boxes with the factors they start with.  BS boxes are
// <prefix>B<bottom>T<top> (rows are bottom conditions), EN and US boxes
// <prefix><mode>.
struct FactorGrid {
    std::string page;
    std::string prefix;
    bool bottomTop;
    std::vector<Names> rows;
};

// Per axis there are two BS grids and one row each for EU and US. IS gets none, which
// TheIsPageHasNoFactorBoxes checks from the other side.
std::vector<FactorGrid> factorGrids() {
    const std::vector<Names> braced = {
        {"0.75", "0.8", "0.9"}, {"0.8", "0.85", "0.95"}, {"0.9", "0.95", "1"}};
    const std::vector<Names> unbraced = {
        {"1.2", "1.3", "1.6", "2.2"}, {"1.3", "1.5", "1.8", "-"}, {"1.6", "1.8", "-", "-"}};
    // Each entry is the exact text the box must show. Here boxes 6 and 7 start blank, and in the
    // unbraced grid "-" is itself a preset text.
    const std::vector<Names> en = {{"1", "2", "0.7", "0.5", "1", "", ""}};
    const std::vector<Names> us = {{"0.65", "0.8", "1.2", "1", "2.1", "2"}};
    std::vector<FactorGrid> out;
    for (const char* axis : {"Mx", "Mz"}) {
        const std::string a = axis;
        out.push_back({"fmEffLenBS", "txtBSBra" + a, true, braced});
        out.push_back({"fmEffLenBS", "txtBSUnb" + a, true, unbraced});
        out.push_back({"fmEffLenEU", "txtELEU" + a, false, en});
        out.push_back({"fmEffLenUS", "txtELUS" + a, false, us});
    }
    return out;
}

struct Box {
    std::string page, name, preset;
};

// Braced Mx row 2, column 3 becomes txtBSBraMxB2T3 with preset "0.95". EU Mz column 3 becomes
// txtELEUMz3 with preset "0.7".
std::vector<Box> factorBoxes() {
    std::vector<Box> out;
    for (const auto& g : factorGrids())
        for (std::size_t r = 0; r < g.rows.size(); ++r)
            for (std::size_t c = 0; c < g.rows[r].size(); ++c) {
                std::string name = g.bottomTop ? g.prefix + "B" + std::to_string(r + 1) + "T" +
                                                     std::to_string(c + 1)
                                               : g.prefix + std::to_string(c + 1);
                out.push_back({g.page, name, g.rows[r][c]});
            }
    return out;
}

struct Expected {
    std::string page, name;
    ControlKind kind;
};

// Buttons and axis boxes are expected on every page. Option and factor-box names come from the
// same tables that the group and preset tests use, so the lists cannot drift apart.
std::vector<Expected> effLenExpectedControls() {
    std::vector<Expected> out;
    for (const auto& page : kEffLenPages) {
        for (const char* b : {"cmdNex", "cmdPre", "cmdHel"})
            out.push_back({page, b, ControlKind::CommandButton});
        for (const char* t : {"txtAxiMin1", "txtAxiMaj1", "txtAxiMin2", "txtAxiMaj2"})
            out.push_back({page, t, ControlKind::TextBox});
    }
    for (const auto& g : optionGroups())
        for (const auto& m : g.members) out.push_back({g.page, m, ControlKind::OptionButton});
    for (const auto& b : factorBoxes()) out.push_back({b.page, b.name, ControlKind::TextBox});
    return out;
}

// ---- the pages as written ------------------------------------------------------

using pagetest::Placed;

class PagesEffLen : public pagetest::PageDefsTest {
protected:
    // The fixture receives the page names and provides forms, def and placed. def gives nullptr
    // for a control that is absent, which the next test turns into a failure message.
    PagesEffLen() : PageDefsTest(kEffLenPages) {}
};

TEST_F(PagesEffLen, EveryNamedControlExistsWithItsKind) {
    for (const auto& e : effLenExpectedControls()) {
        const ControlDef* d = def(e.page, e.name);
        ASSERT_NE(d, nullptr) << e.page << "." << e.name << " is missing";
        EXPECT_EQ(d->kind, e.kind) << e.page << "." << e.name;
    }
}

TEST_F(PagesEffLen, TheIsPageHasNoFactorBoxes) {
    Names textBoxes;
    for (const auto& p : placed("fmEffLenIS"))
        if (p.def->kind == ControlKind::TextBox) textBoxes.push_back(p.def->name);
    std::sort(textBoxes.begin(), textBoxes.end());
    // Both sides are sorted, so the order in which placed lists the boxes does not matter.
    EXPECT_EQ(textBoxes, (Names{"txtAxiMaj1", "txtAxiMaj2", "txtAxiMin1", "txtAxiMin2"}));
}

// Choosing an option clears every other member of its group and no option of
// another group of the same page.
TEST_F(PagesEffLen, OptionGroupsClearOnlyTheirOwnMembers) {
    // The groups are built once so that &other != &g compares addresses within this one vector; a
    // fresh optionGroups() call would never match.
    const auto groups = optionGroups();
    for (const auto& page : kEffLenPages) {
        MemUserForm& form = forms.memForm(page);
        auto option = [&](const std::string& n) -> MemControl& { return form.memControl(n); };
        for (const auto& g : groups) {
            if (g.page != page) continue;
            for (const auto& earlier : g.members)
                for (const auto& chosen : g.members) {
                    if (earlier == chosen) continue;
                    // Before each pair, the last member of every other group on the page is
                    // ticked. If it is still ticked after the two choices, the group cleared
                    // nothing outside itself.
                    for (const auto& other : groups)
                        if (other.page == page && &other != &g)
                            option(other.members.back()).setValue(Variant(true));
                    // Ticking earlier and then chosen must leave chosen true and earlier false,
                    // for every ordered pair of distinct members.
                    option(earlier).setValue(Variant(true));
                    option(chosen).setValue(Variant(true));
                    const std::string what = page + ": " + earlier + " then " + chosen;
                    EXPECT_TRUE(option(chosen).value().identical(Variant(true))) << what;
                    EXPECT_TRUE(option(earlier).value().identical(Variant(false))) << what;
                    for (const auto& other : groups) {
                        if (other.page != page || &other == &g) continue;
                        EXPECT_TRUE(option(other.members.back()).value().identical(Variant(true)))
                            << what << " cleared " << other.members.back();
                    }
                }
        }
    }
}

TEST_F(PagesEffLen, FactorBoxesStartWithThePresetsInThePlainLook) {
    const std::int32_t black = 0;
    // The colour is packed as red + 256 * green + 65536 * blue: 144 + 60928 + 9437184 = 9498256.
    const std::int32_t lightGreen = 144 + 256 * 238 + 65536 * 144;
    for (const auto& b : factorBoxes()) {
        MemControl& box = forms.memForm(b.page).memControl(b.name);
        const std::string what = b.page + "." + b.name;
        EXPECT_EQ(box.text(), b.preset) << what;
        // The presets are shown but not editable, and none starts bold or coloured.
        EXPECT_FALSE(box.enabled()) << what;
        EXPECT_EQ(box.fontSize(), 12.0) << what;
        EXPECT_FALSE(box.fontBold()) << what;
        EXPECT_EQ(box.foreColor(), black) << what;
        EXPECT_EQ(box.backColor(), lightGreen) << what;
    }
}

// Each page opens without scroll bars, and nothing sticks out of its frame or
// covers a neighbour.
TEST_F(PagesEffLen, LayoutFitsWithoutOverlaps) {
    struct Rect {
        double l, t, w, h;
    };
    auto rect = [](const ControlDef& d) { return Rect{d.left, d.top, d.width, d.height}; };
    auto overlap = [](const Rect& a, const Rect& b) {
        // The inequalities are strict, so boxes that only share an edge (a.l + a.w == b.l) do not
        // count as overlapping.
        return a.l < b.l + b.w && b.l < a.l + a.w && a.t < b.t + b.h && b.t < a.t + a.h;
    };
    for (const auto& page : kEffLenPages) {
        const PageDef* pd = forms.catalogue().find(page);
        EXPECT_LE(pd->width, 600.0) << page;
        EXPECT_LE(pd->height, 400.0) << page;
        // Controls are keyed by their container, which is null for the page itself, so only
        // controls in the same container are compared. Each control is checked against those
        // already seen, so each pair is tested once.
        std::map<const ControlDef*, std::vector<const ControlDef*>> siblings;
        for (const auto& p : placed(page)) {
            const Rect r = rect(*p.def);
            // Top-level controls are measured against the full page width and height from the page
            // definition.
            const double w = p.container ? p.container->width : pd->width;
            const double h = p.container ? p.container->height : pd->height;
            EXPECT_TRUE(r.l >= 0 && r.t >= 0 && r.l + r.w <= w && r.t + r.h <= h)
                << page << "." << p.def->name << " sticks out of its container";
            for (const ControlDef* s : siblings[p.container])
                EXPECT_FALSE(overlap(r, rect(*s)))
                    << page << "." << p.def->name << " overlaps " << s->name;
            siblings[p.container].push_back(p.def);
        }
    }
}

}  // namespace
}  // namespace kb::mem
