// The drawing-settings pages (layers, text styles, dimension style) and the
// controls of the "Support Reactions" sheet, as the workbook defines them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/error.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/pagedef.h"
#include "mem/sheetdata.h"
#include "mem/user.h"

namespace kb::mem {
namespace {

const std::filesystem::path kCadPages = KB_SOURCE_DIR "/workbook/pages";
const std::filesystem::path kReactionSheet =
    KB_SOURCE_DIR "/workbook/sheets/SupportReactions.sheet";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Every control of a definition by lower-case name, with the name of the
// container it sits in ("" for the page or the sheet itself).
struct NamedPlace {
    const ControlDef* def;
    std::string container;
};
using ControlIndex = std::map<std::string, NamedPlace>;

void index(const std::vector<ControlDef>& defs, const std::string& container, ControlIndex& out) {
    for (const auto& d : defs) {
        out[lower(d.name)] = {&d, container};
        index(d.children, d.name, out);
    }
}

// One control, or a numbered series prefix1..prefixN when count > 0.
struct cadNamed {
    const char* name;
    ControlKind kind;
    int count = 0;
};

std::vector<std::pair<std::string, ControlKind>> expand(const std::vector<cadNamed>& table) {
    std::vector<std::pair<std::string, ControlKind>> out;
    for (const auto& n : table) {
        if (n.count == 0) out.emplace_back(n.name, n.kind);
        for (int i = 1; i <= n.count; ++i) out.emplace_back(n.name + std::to_string(i), n.kind);
    }
    return out;
}

constexpr ControlKind Txt = ControlKind::TextBox;
constexpr ControlKind Cmb = ControlKind::ComboBox;
constexpr ControlKind Chk = ControlKind::CheckBox;
constexpr ControlKind Opt = ControlKind::OptionButton;
constexpr ControlKind Btn = ControlKind::CommandButton;
constexpr ControlKind Lbl = ControlKind::Label;

// A drawing-settings page's fields and its six actions (none of them a Back).
std::vector<cadNamed> withActions(std::vector<cadNamed> fields) {
    for (const char* b : {"cmdCle", "cmdDef", "cmdDefSav", "cmdRes", "cmdHel", "cmdNex"})
        fields.push_back({b, Btn});
    return fields;
}

struct Catalogue {
    const char* what;  // a page class, or the sheet
    std::vector<cadNamed> controls;
    std::set<std::string> disabled;  // lower-case names that start disabled
};

void PrintTo(const Catalogue& c, std::ostream* os) { *os << c.what; }

const std::vector<Catalogue>& catalogue() {
    static const std::vector<Catalogue> c = {
        {"fmLaySet",
         withActions({{"txtLayNam", Txt, 7},
                      {"cmbLayColCod", Cmb, 7},
                      {"cmbLayLinTyp", Cmb, 7},
                      {"cmbLayLinWei", Cmb, 7}}),
         {}},
        {"fmTexSet",
         withActions({{"txtAllTexNam", Txt},
                      {"cmbAllTexFon", Cmb},
                      {"cmbAllTexHei", Cmb},
                      {"cmbAllTexAng", Cmb},
                      {"txtTitTexNam", Txt},
                      {"cmbTitTexFon", Cmb},
                      {"cmbTitTexHei", Cmb},
                      {"cmbTitTexAng", Cmb}}),
         {}},
        // The grid: per column a block of text boxes, then a block of combo
        // boxes (4/14, 14/6, 9/11, 8/10).  The dimension text style and
        // height come from the text-style page and are never typed here.
        {"fmDimSet",
         withActions({{"txtDimSty", Txt},
                      {"txtDimStyFirCol", Txt, 4},
                      {"cmbDimStyFirCol", Cmb, 14},
                      {"txtDimStySecCol", Txt, 14},
                      {"cmbDimStySecCol", Cmb, 6},
                      {"txtDimStyThiCol", Txt, 9},
                      {"cmbDimStyThiCol", Cmb, 11},
                      {"txtDimStyFouCol", Txt, 8},
                      {"cmbDimStyFouCol", Cmb, 10}}),
         {"txtdimstyfoucol7", "txtdimstyfoucol8"}},
        // Typing mode: the program options and the import set are disabled.
        {"Support Reactions",
         {{"cmdFilePath", Btn},
          {"txtFilePath", Txt},
          {"lblJointList", Lbl},
          {"txtJointList", Txt},
          {"lblForceUnit", Lbl},
          {"cmbForceUnit", Cmb},
          {"lblMomentUnit", Lbl},
          {"cmbMomentUnit", Cmb},
          {"cmdUpdSupRea", Btn},
          {"chkSupReaFroSta", Chk},
          {"optSTAAD", Opt},
          {"optETABS", Opt},
          {"chkShoMax", Chk},
          {"cmdCle", Btn},
          {"cmdHel", Btn},
          {"cmdPre", Btn},
          {"cmdNex", Btn}},
         {"cmdfilepath", "txtfilepath", "lbljointlist", "txtjointlist", "lblforceunit",
          "cmbforceunit", "lblmomentunit", "cmbmomentunit", "cmdupdsuprea", "optstaad",
          "optetabs"}},
    };
    return c;
}

// A sheet control as a definition, so that the sheet's controls are checked
// the way the pages' are.  Members a kind does not have stay at their
// defaults.
ControlDef describe(const MemControl& c) {
    ControlDef d;
    d.kind = c.kind();
    d.name = c.name();
    auto tryGet = [](auto get) {
        try {
            get();
        } catch (const HostError&) {
        }
    };
    tryGet([&] { d.caption = c.caption(); });
    if (c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::OptionButton)
        d.value = c.value();
    else if (c.kind() == ControlKind::TextBox || c.kind() == ControlKind::ComboBox)
        d.value = Variant(c.text());
    for (std::int32_t i = 0; c.kind() == ControlKind::ComboBox && i < c.listCount(); ++i)
        d.items.push_back(c.listItem(i));
    tryGet([&] { d.group = c.groupName(); });
    d.enabled = c.enabled();
    d.visible = c.visible();
    tryGet([&] { d.locked = c.locked(); });
    for (const auto& child : c.children()) d.children.push_back(describe(*child));
    return d;
}

// The controls of the reaction sheet as its sheet data builds them.
std::vector<ControlDef> reactionSheetControls() {
    ScriptedUser user;
    MemApplication app(user);
    MemWorkbook book(app, app.silentBus(), "", "Controls.xlsx");
    MemSheet& sheet = book.addSheet("Support Reactions", "SupportReactionsSheet");
    readSheetDataFile(sheet, kReactionSheet.string());
    std::vector<ControlDef> out;
    for (const auto& c : sheet.memControls()) out.push_back(describe(*c));
    return out;
}

// The definitions behind one catalogue entry; kept alive for the index.
struct Loaded {
    std::vector<ControlDef> roots;
    ControlIndex byName;
};

const Loaded& load(const std::string& what) {
    static std::map<std::string, Loaded> cache;
    auto it = cache.find(what);
    if (it != cache.end()) return it->second;
    Loaded l;
    if (what == "Support Reactions")
        l.roots = reactionSheetControls();
    else
        l.roots = loadPageDef(kCadPages / (what + ".page")).controls;
    Loaded& kept = cache[what] = std::move(l);
    index(kept.roots, "", kept.byName);
    return kept;
}

class CadSetPages : public ::testing::TestWithParam<Catalogue> {};

TEST_P(CadSetPages, EveryNamedControlExistsWithItsKind) {
    const Loaded& l = load(GetParam().what);
    for (const auto& [name, kind] : expand(GetParam().controls)) {
        SCOPED_TRACE(name);
        auto it = l.byName.find(lower(name));
        ASSERT_NE(it, l.byName.end());
        EXPECT_EQ(it->second.def->name, name);  // the exact spelling code builds
        EXPECT_EQ(kindName(it->second.def->kind), std::string(kindName(kind)));
    }
}

// Besides the named controls only labels and frames (layout) may be there:
// no invented or misspelt field, and no Back button on the drawing pages.
TEST_P(CadSetPages, NothingButLayoutBesideTheNamedControls) {
    std::set<std::string> named;
    for (const auto& [name, kind] : expand(GetParam().controls)) named.insert(lower(name));
    for (const auto& [key, placed] : load(GetParam().what).byName) {
        SCOPED_TRACE(placed.def->name);
        ControlKind k = placed.def->kind;
        if (k == ControlKind::Label || k == ControlKind::Frame) continue;
        EXPECT_TRUE(named.count(key)) << kindName(k) << " not named for this page";
    }
}

// Every list is filled by code at open; the layer and text lists are only
// appended to, so a design-time item would show twice.  No field starts with
// a value either: a fresh start and the loads fill them.
TEST_P(CadSetPages, FieldsAndListsStartEmpty) {
    for (const auto& [key, placed] : load(GetParam().what).byName) {
        const ControlDef& d = *placed.def;
        if (d.kind != ControlKind::ComboBox && d.kind != ControlKind::TextBox) continue;
        SCOPED_TRACE(d.name);
        EXPECT_TRUE(d.items.empty());
        EXPECT_TRUE(!d.value || d.value->isEmpty() ||
                    (d.value->isString() && d.value->stringValue().empty()));
    }
}

// The focus goes to cmdNex after a message, which needs it enabled and
// shown; the listed controls start disabled, every other one enabled.
TEST_P(CadSetPages, InitialEnabledAndVisibleStates) {
    const Loaded& l = load(GetParam().what);
    for (const auto& [name, kind] : expand(GetParam().controls)) {
        SCOPED_TRACE(name);
        auto it = l.byName.find(lower(name));
        ASSERT_NE(it, l.byName.end());
        const ControlDef& d = *it->second.def;
        EXPECT_TRUE(d.visible);
        EXPECT_EQ(d.enabled, !GetParam().disabled.count(lower(name)));
        EXPECT_FALSE(d.locked);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, CadSetPages, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<Catalogue>& info) {
                             std::string n;
                             for (char c : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(c))) n += c;
                             return n;
                         });

// The sheet starts in typing mode: import switch clear, STAAD chosen, the
// show-min/max toggle clear; the two program options form one pair.
TEST(PagesSupportReactions, StartsInTypingModeWithOneProgramPair) {
    const Loaded& l = load("Support Reactions");
    auto def = [&](const char* name) -> const NamedPlace& {
        auto it = l.byName.find(lower(name));
        if (it == l.byName.end()) throw std::runtime_error(std::string("missing ") + name);
        return it->second;
    };
    struct Tick {
        const char* name;
        bool ticked;
    };
    for (const Tick& t : {Tick{"chkSupReaFroSta", false}, Tick{"optSTAAD", true},
                          Tick{"optETABS", false}, Tick{"chkShoMax", false}}) {
        SCOPED_TRACE(t.name);
        const ControlDef& d = *def(t.name).def;
        bool ticked = d.value && d.value->isBoolean() && d.value->boolValue();
        EXPECT_FALSE(d.value && d.value->isNull());
        EXPECT_EQ(ticked, t.ticked);
    }
    EXPECT_EQ(def("optSTAAD").container, def("optETABS").container);
    EXPECT_EQ(lower(def("optSTAAD").def->group), lower(def("optETABS").def->group));
}

// The captions the sheet's tips refer to by name.
TEST(PagesSupportReactions, CaptionsTheTipsQuote) {
    const Loaded& l = load("Support Reactions");
    struct Caption {
        const char* name;
        const char* text;
    };
    for (const Caption& c : {Caption{"lblJointList", "Joint List"}, Caption{"cmdUpdSupRea", "Update"},
                             Caption{"chkShoMax", "Show min./ max. values"}}) {
        SCOPED_TRACE(c.name);
        auto it = l.byName.find(lower(c.name));
        ASSERT_NE(it, l.byName.end());
        EXPECT_EQ(it->second.def->caption, c.text);
    }
}

}  // namespace
}  // namespace kb::mem
