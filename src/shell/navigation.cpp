/*
 * Moves the program between its pages and the sheet visibility states. HideShowForm first sets the
 * sheets through ShowOnlyMainSheet or SetOutSheVis, then shows one loaded page and hides the rest;
 * GoToSheet hides every page through HideAllForms before leaving one sheet visible. Each of these
 * holds a NavigationScope, so gNavigationDepth stays above zero through nested calls and
 * Workbook_SheetActivate returns at once meanwhile. Host calls are wrapped in Resume steps that
 * pass over a failing one; the lookup helpers from GetLoadedForm on have no such wrapping.
 */
#include "shell/navigation.h"

#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"

namespace kb::shell {

using engine::hostApp;
using engine::programWorkbook;

namespace {

// A count rather than a flag: HideShowForm calls ShowOnlyMainSheet, each with its own scope, and
// the inner call's end must not clear the running state of the outer one.
int gNavigationDepth = 0;

// Marks a navigation procedure as running for its whole extent.
struct NavigationScope {
    NavigationScope() { ++gNavigationDepth; }
    ~NavigationScope() { --gNavigationDepth; }
    // Copying is deleted so that each scope does exactly one increment and one matching decrement.
    NavigationScope(const NavigationScope&) = delete;
    NavigationScope& operator=(const NavigationScope&) = delete;
};

host::UserForms& forms() { return hostApp().userForms(); }

// Hides every loaded materials page; never creates one.
void hideLoadedMat() {
    host::UserForms& f = forms();
    for (std::int32_t i = 0; i < f.count(); ++i) {
        host::UserForm& page = f.item(i);
        // Matches on typeName rather than name.
        if (page.typeName() == kMaterialsPage) page.hide();
    }
}

enum class Visibility { Shown, Hidden };

// The outputs state's rule for one sheet name; the first rule that matches.
Visibility outputsRule(const std::string& name) {
    // Order matters: "Out_CB4" also begins with "Out", so its rule must come before
    // IsOutputSheetName; with gDesignCode 2 it is hidden, with 3 shown.
    if (name == kMainSheet) return Visibility::Shown;
    if (name == kSummarySheet) return Visibility::Shown;
    if (name == kOutputCB4) return gDesignCode == 3 ? Visibility::Shown : Visibility::Hidden;
    if (IsOutputSheetName(name)) return Visibility::Shown;
    return Visibility::Hidden;
}

}  // namespace

// A name shorter than three characters is compared whole with "Out" and never matches; an empty
// name gives false.
bool IsOutputSheetName(const std::string& name) { return name.compare(0, 3, kOutputPrefix) == 0; }

bool NavigationRunning() { return gNavigationDepth > 0; }

void HideShowForm(std::int16_t outSheets, const std::string& formName) {
    NavigationScope nav;
    Resume r("HideShowForm");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    // Any non-zero outSheets selects the outputs state, not only 1.
    if (outSheets == 0)
        ShowOnlyMainSheet();
    else
        SetOutSheVis();
    // The collection is asked again each round: showing a page raises its
    // activation, which may load another.
    for (std::int32_t i = 0;; ++i) {
        std::int32_t count = 0;
        // A failing count read ends the loop, as does reaching the count read in this round.
        if (!r.set("UserForms.Count", count, [] { return forms().count(); }) || i >= count) break;
        host::UserForm* page = nullptr;
        // A page that cannot be fetched is skipped, and the loop moves to the next index.
        if (!r.set("UserForms.Item", page, [i] { return &forms().item(i); })) continue;
        if (r.test("Name", [&] { return page->name() == formName; }))
            r.step("Show", [&] { page->show(); });
        else
            r.step("Hide", [&] { page->hide(); });
    }
}

void GoToSheet(const std::string& sheetName) {
    NavigationScope nav;
    Resume r("GoToSheet");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    HideAllForms();
    // The named sheet is made visible before any other is hidden.
    r.step("Visible", [&] { programWorkbook().sheet(sheetName).setVisible(host::xlSheetVisible); });
    std::int32_t count = 0;
    // If the count cannot be read it stays 0, and no sheet is hidden.
    r.set("Sheets.Count", count, [] { return programWorkbook().sheetCount(); });
    // The index is the public gLoopIndexI, which the lambdas read directly instead of capturing
    // it.
    for (gLoopIndexI = 1; gLoopIndexI <= count; ++gLoopIndexI) {
        if (r.test("Name", [&] { return programWorkbook().sheet(gLoopIndexI).name() != sheetName; }))
            r.step("Hide", [] { programWorkbook().sheet(gLoopIndexI).setVisible(host::xlSheetHidden); });
    }
}

void HideAllForms() {
    NavigationScope nav;
    Resume r("HideAllForms");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    for (std::int32_t i = 0;; ++i) {
        std::int32_t count = 0;
        if (!r.set("UserForms.Count", count, [] { return forms().count(); }) || i >= count) break;
        // gForm is left pointing at the last page that was fetched.
        if (r.set("UserForms.Item", gForm, [i] { return &forms().item(i); }))
            r.step("Hide", [] { gForm->hide(); });
    }
}

void ShowOnlyMainSheet() {
    NavigationScope nav;
    Resume r("ShowOnlyMainSheet");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    gSheetName = kMainSheet;
    r.step("Visible", [] { programWorkbook().sheet(kMainSheet).setVisible(host::xlSheetVisible); });
    std::int32_t count = 0;
    // A failed count read leaves 0, so only the main sheet is made visible and nothing is hidden.
    r.set("Sheets.Count", count, [] { return programWorkbook().sheetCount(); });
    // Compared with the main sheet's name itself, not with gSheetName: a
    // handler of an event raised by the hiding may reuse that variable.
    for (std::int32_t i = 1; i <= count; ++i) {
        std::string name;
        // A sheet whose name cannot be read keeps its current visibility.
        if (!r.set("Name", name, [i] { return programWorkbook().sheet(i).name(); })) continue;
        if (name != kMainSheet) r.step("Hide", [i] { programWorkbook().sheet(i).setVisible(host::xlSheetHidden); });
    }
}

void SetOutSheVis() {
    NavigationScope nav;
    Resume r("SetOutSheVis");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    std::int32_t count = 0;
    r.set("Worksheets.Count", count, [] { return programWorkbook().sheetCount(); });
    // Sheets to show first, then those to hide, so that the host never has
    // to refuse hiding the last visible sheet on the way.
    for (Visibility pass : {Visibility::Shown, Visibility::Hidden}) {
        for (std::int32_t i = 1; i <= count; ++i) {
            std::string name;
            if (!r.set("Name", name, [i] { return programWorkbook().sheet(i).name(); })) continue;
            if (outputsRule(name) != pass) continue;
            const std::int32_t v = pass == Visibility::Shown ? host::xlSheetVisible : host::xlSheetHidden;
            r.step("Visible", [i, v] { programWorkbook().sheet(i).setVisible(v); });
        }
    }
    // Unlike the other procedures here, this one turns screen updating back on when it finishes.
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(true); });
}

void LoadAllForms() {
    Resume r("LoadAllForms");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    // form(name) loads the page by name without showing it; a page that fails to load does not
    // stop the others.
    for (const char* name : kPageLoadOrder) r.step(name, [name] { forms().form(name); });
}

host::UserForm* GetLoadedForm(const std::string& formName) {
    host::UserForms& f = forms();
    for (std::int32_t i = 0; i < f.count(); ++i) {
        host::UserForm& page = f.item(i);
        if (page.name() == formName) return &page;
    }
    return nullptr;
}

bool IsMatLoaded() {
    host::UserForms& f = forms();
    for (std::int32_t i = 0; i < f.count(); ++i)
        if (f.item(i).typeName() == kMaterialsPage) return true;
    return false;
}

// Returns a bool despite its name: whether any page is loaded.
bool LoadedFormCount() { return forms().count() > 0; }

bool AnyFormVisible() {
    host::UserForms& f = forms();
    for (std::int32_t i = 0; i < f.count(); ++i)
        if (f.item(i).visible()) return true;
    return false;
}

void ShowModeless(host::UserForm* page) {
    if (page == nullptr) raise(err::ObjectVariableNotSet);
    page->show();
}

// Returns at the first visible page, leaving gForm on it; if no page is visible, it looks for a
// loaded page named kMaterialsPage, and if there is none it does nothing.
void ReshowMat() {
    host::UserForms& f = forms();
    for (std::int32_t i = 0; i < f.count(); ++i) {
        gForm = &f.item(i);
        if (gForm->visible()) return;
    }
    for (std::int32_t i = 0; i < f.count(); ++i) {
        gForm = &f.item(i);
        if (gForm->name() == kMaterialsPage) {
            HideShowForm(0, kMaterialsPage);
            return;
        }
    }
}

void MainSheetSelectionChange(host::Range*) {
    if (gWorkbookClosing) return;
    // form() fetches the materials page by name; ShowModeless shows it without hiding other pages
    // or changing the sheets.
    if (!AnyFormVisible()) ShowModeless(&forms().form(kMaterialsPage));
}

void Workbook_SheetActivate(host::Sheet* sheet) {
    // Raised by a navigation procedure's own hiding: that procedure sets
    // the final state of sheets and pages.
    if (NavigationRunning()) return;
    Resume r("Workbook_SheetActivate");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    std::string name;
    // A null sheet raises inside the step, so the name stays empty and neither branch below runs.
    r.set("Name", name, [sheet] {
        if (sheet == nullptr) raise(err::ObjectVariableNotSet);
        return sheet->name();
    });
    if (IsOutputSheetName(name) || name == kSummarySheet) {
        if (r.test("IsMatLoaded", [] { return IsMatLoaded(); })) r.step("Hide", [] { hideLoadedMat(); });
    } else if (name == kMainSheet) {
        // Showing the main sheet's materials page uses the outputs state (1), so the output sheets
        // stay visible.
        HideShowForm(1, kMaterialsPage);
    }
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(true); });
}

void ShowMatIfNone(const Variant&) {
    if (gWorkbookClosing) return;
    if (AnyFormVisible()) return;
    // Loads the materials page first: HideShowForm only shows pages that are already loaded.
    forms().form(kMaterialsPage);
    HideShowForm(1, kMaterialsPage);
}

}  // namespace kb::shell
