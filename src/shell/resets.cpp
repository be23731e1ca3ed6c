/*
 * Empties input-page controls, picking the reset by each control's type name, and selects the
 * defaults of a fresh start. ClearUserForms and ClearComboBoxes walk every loaded page. The
 * ClearFormControls overloads share clearControls, which recurses into frames, multi-pages and
 * pages. SetDefaultOptions wraps each host call in its own Resume step, so a failing call skips
 * only that statement.
 */
#include "shell/resets.h"

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/navigation.h"
#include "shell/pages.h"
#include "shell/reaction_sheet.h"

namespace kb::shell {

namespace {

bool isContainer(const std::string& type) { return type == "Frame" || type == "MultiPage" || type == "Page"; }

// A text box is emptied through its Text and a combo box through its value. A container calls
// ClearFormControls(Control&), which comes back here for its children, so nesting of any depth is
// walked. Check boxes and every other type are left untouched.
void clearControls(const std::vector<host::Control*>& controls) {
    for (host::Control* c : controls) {
        const std::string type = c->typeName();
        if (type == "TextBox")
            c->setText("");
        else if (type == "ComboBox")
            c->setValue(Variant(""));
        else if (isContainer(type))
            ClearFormControls(*c);
    }
}

// One default choice: value True on a control of a page's default instance.
void choose(Resume& r, const char* page, const char* control) {
    r.step(control, [&] { engine::hostApp().userForms().form(page).control(control).setValue(Variant(true)); });
}

}  // namespace

void ClearUserForms() {
    host::UserForms& forms = engine::hostApp().userForms();
    for (std::int32_t i = 0; i < forms.count(); ++i) {
        // gForm is overwritten for each page, so afterwards it holds the last page, or stays as it
        // was when no page is loaded.
        gForm = &forms.item(i);
        for (host::Control* c : gForm->controls()) {
            const std::string type = c->typeName();
            // Unlike ClearFormControls, this clears check boxes too, but it does not descend into
            // containers.
            if (type == "TextBox" || type == "ComboBox")
                c->setValue(Variant(""));
            else if (type == "CheckBox")
                c->setValue(Variant(false));
        }
    }
}

void ClearComboBoxes() {
    host::UserForms& forms = engine::hostApp().userForms();
    for (std::int32_t i = 0; i < forms.count(); ++i) {
        host::UserForm& page = forms.item(i);
        for (host::Control* c : page.controls())
            if (c->typeName() == "ComboBox") c->clearList();
    }
}

void ClearFormControls(host::UserForm& page) { clearControls(page.controls()); }

void ClearFormControls(host::Control& container) { clearControls(container.controls()); }

void ClearFormControls(Object* container) {
    // The page cast is tried first, then the control cast. A null pointer fails both and reaches
    // the 424 raise.
    if (auto* page = dynamic_cast<host::UserForm*>(container)) return ClearFormControls(*page);
    if (auto* control = dynamic_cast<host::Control*>(container)) return ClearFormControls(*control);
    raise(err::ObjectRequired);
}

void ClearForm(host::UserForm& page) { ClearFormControls(page); }

void ClearForm(host::Control& container) { ClearFormControls(container); }

void ClearForm(Object* container) { ClearFormControls(container); }

void DisableDimStyFouCol8() {
    Resume r("DisableDimStyFouCol8");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    r.step("txtDimStyFouCol8",
           [] { engine::hostApp().userForms().form(kDimStylePage).control("txtDimStyFouCol8").setEnabled(false); });
}

void SetDefaultOptions() {
    Resume r("SetDefaultOptions");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    // The reaction sheet of the program's own workbook, whatever workbook
    // is active.
    r.step("chkSupReaFroSta",
           [] { engine::programWorkbook().sheet(kReactionSheetName).control("chkSupReaFroSta").setValue(Variant(false)); });
    // After the switch is unticked, the import controls are disabled and their path, joint list
    // and unit lists are emptied.
    r.step("DisSupReaImp", [] { DisSupReaImp(); });
    choose(r, kOrientationPage, "optAxe1");
    // IS leads to the fmEffLenIS page, whose defaults optELFMx3 and optELFMz3 are chosen below
    // along with those of the other codes' pages.
    choose(r, kDesignCodePage, "optDesCodIS");
    choose(r, kEffLenUSPage, "optELUSMx1");
    choose(r, kEffLenUSPage, "optELUSMz1");
    choose(r, kEffLenBSPage, "optBSBraMxB3");
    choose(r, kEffLenBSPage, "optBSBraMxT3");
    choose(r, kEffLenBSPage, "optBSBraMzB3");
    choose(r, kEffLenBSPage, "optBSBraMzT3");
    choose(r, kEffLenEUPage, "optELEUMx1");
    choose(r, kEffLenEUPage, "optELEUMz1");
    choose(r, kEffLenISPage, "optELFMx3");
    choose(r, kEffLenISPage, "optELFMz3");
    // Both design-option buttons are enabled first, and optEconomical is chosen after that.
    r.step("optUniform",
           [] { engine::hostApp().userForms().form(kDesignOptionsPage).control("optUniform").setEnabled(true); });
    r.step("optEconomical",
           [] { engine::hostApp().userForms().form(kDesignOptionsPage).control("optEconomical").setEnabled(true); });
    choose(r, kDesignOptionsPage, "optEconomical");
    choose(r, kDesignOptionsPage, "optCroTieNo");
}

}  // namespace kb::shell
