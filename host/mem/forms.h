// User forms of the in-memory host: pages built from page definitions, their
// default instances and the loaded-forms list.
//
// Life of a form:
//   - form(className) returns the default instance, creating it on first
//     reference: the form is built from its definition, joins the loaded
//     list (load order), becomes the default instance, and then
//     "<class>_UserForm_Initialize" is raised (EventKind::Form, args [form]).
//     A reference made inside Initialize gets the same instance.
//   - add(className) is the same (loads when not loaded, returns the default
//     instance); newInstance(className) always loads a further instance,
//     which never replaces the default one.
//   - show() makes a hidden form visible and raises "<class>_UserForm_Activate"
//     (args [form]); show() on a visible form does nothing; hide() raises
//     nothing.  Forms are modeless: show() returns at once.
//   - unload(form): "<class>_UserForm_QueryClose" with args [form, Cancel
//     (Integer 0, by reference), CloseMode (Integer 1)], the form is hidden,
//     then "<class>_UserForm_Terminate" [form]; then it leaves the loaded list
//     and stops being the default instance, so a later reference creates a
//     fresh one.  Unload from code does not look at Cancel.
//   - userCloseBox(form) (the user's close box): QueryClose with CloseMode 0;
//     when Cancel comes back non-zero the form stays, otherwise it unloads as
//     above.
//   - An unloaded form object stays alive (as do its controls) so that stale
//     references cannot crash; all its members then raise 424 ("Object
//     required").  Unloading a form while it is already being unloaded (from
//     its own QueryClose or Terminate) does nothing.
// An unknown class name raises 424 ("Object required").  item(i) out of
// range raises 9.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "mem/controls.h"
#include "mem/events.h"
#include "mem/pagedef.h"

namespace kb::mem {

class MemUserForms;

class MemUserForm : public host::UserForm, public ControlHost {
public:
    MemUserForm(const PageDef& def, EventBus* bus, MemUserForms& owner, bool defaultInstance);
    ~MemUserForm() override;

    // ---- host::UserForm ---------------------------------------------------
    std::string typeName() const override { return className_; }  // answers even when unloaded
    std::string name() const override;
    bool visible() const override;
    void show() override;
    void hide() override;
    std::vector<host::Control*> controls() override;
    host::Control& control(const std::string& name) override;
    host::Control* activeControl() override;
    std::string caption() const override;

    double height() const override;
    double width() const override;
    double left() const override;
    void setLeft(double v) override;
    double top() const override;
    void setTop(double v) override;
    std::int32_t startUpPosition() const override;
    void setStartUpPosition(std::int32_t v) override;
    std::int32_t scrollBars() const override;
    void setScrollBars(std::int32_t v) override;
    double scrollWidth() const override;
    void setScrollWidth(double v) override;
    double scrollHeight() const override;
    void setScrollHeight(double v) override;

    // ---- ControlHost --------------------------------------------------------
    bool focusChecked() const override { return true; }
    bool hostShown() const override { return visible_ && !dead_; }
    void focusMoved(MemControl& c) override { active_ = &c; }

    // ---- more -----------------------------------------------------------------
    const std::string& className() const { return className_; }
    void setCaption(const std::string& s);
    // The control by name as the host's own type (raises as control()).
    MemControl& memControl(const std::string& name);
    // The controls directly on the form.
    const std::vector<std::unique_ptr<MemControl>>& topControls() const { return roots_; }
    bool isDefaultInstance() const { return default_; }
    bool dead() const { return dead_; }

private:
    friend class MemUserForms;
    void check() const;
    void kill();
    void flat(std::vector<MemControl*>& out) const;

    MemUserForms& owner_;
    EventBus* bus_;
    std::string className_;
    std::string name_;
    std::string caption_;
    double width_, height_, left_, top_;
    std::int32_t startUp_, scrollBars_;
    double scrollWidth_, scrollHeight_;
    std::vector<std::unique_ptr<MemControl>> roots_;
    MemControl* active_ = nullptr;
    bool visible_ = false;
    bool default_ = false;
    bool unloading_ = false;
    bool dead_ = false;
};

class MemUserForms : public host::UserForms {
public:
    MemUserForms(EventBus& bus, PageCatalogue catalogue);
    ~MemUserForms() override;

    // ---- host::UserForms ------------------------------------------------------
    std::int32_t count() const override;
    host::UserForm& item(std::int32_t index) override;
    host::UserForm& add(const std::string& className) override;
    host::UserForm& form(const std::string& className) override;
    void unload(host::UserForm& form) override;

    // ---- more -------------------------------------------------------------------
    MemUserForm& memForm(const std::string& className);
    MemUserForm& newInstance(const std::string& className);
    // The loaded default instance, or nullptr; never creates one.
    MemUserForm* loaded(const std::string& className) const;
    // The user's close box; true when the form was unloaded.
    bool userCloseBox(host::UserForm& form);
    // Unloads every loaded form, last loaded first, with the given CloseMode
    // (Cancel is not looked at).
    void unloadAll(std::int16_t closeMode);

    const PageCatalogue& catalogue() const { return catalogue_; }
    // Replaces the definitions (forms already loaded keep their build).
    void setCatalogue(PageCatalogue c) { catalogue_ = std::move(c); }

private:
    MemUserForm& create(const std::string& className, bool asDefault);
    MemUserForm& own(host::UserForm& form);
    bool close(MemUserForm& f, std::int16_t closeMode, bool honourCancel);

    EventBus& bus_;
    PageCatalogue catalogue_;
    std::vector<std::unique_ptr<MemUserForm>> all_;  // every form ever made (the dead stay)
    std::vector<MemUserForm*> loaded_;                // load order
    std::map<std::string, MemUserForm*> defaults_;    // lower-case class -> default instance
};

}  // namespace kb::mem
