/*
 * Keeps the user-form instances of the in-memory host. MemUserForms builds each MemUserForm from
 * its catalogue definition, owns it for good in all_, and tracks the loaded ones in load order
 * plus a map of default instances. Creation registers the form before raising Initialize. Closing
 * raises QueryClose, hides the form, raises Terminate, then drops it from both lists and kills it.
 * A killed form stays allocated, and its members then raise ObjectRequired through check() instead
 * of touching freed memory.
 */
#include "mem/forms.h"
#include "mem/words.h"

#include "core/error.h"

namespace kb::mem {

namespace {

// A Cancel that comes back Boolean or numeric cancels when true or non-zero; any other type, such
// as a string, lets the form close.
bool cancelled(const Variant& v) {
    if (v.isBoolean()) return v.boolValue();
    if (v.isNumber()) return v.numberValue() != 0;
    return false;
}

// Resets a flag when the scope ends, also on an exception from a handler.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

}  // namespace

// ---- MemUserForm ----------------------------------------------------------------

MemUserForm::MemUserForm(const PageDef& def, EventBus* bus, MemUserForms& owner,
                         bool defaultInstance)
    : owner_(owner),
      bus_(bus),
      className_(def.className),
      name_(def.name.empty() ? def.className : def.name),
      caption_(def.caption),
      width_(def.width),
      height_(def.height),
      left_(def.left),
      top_(def.top),
      startUp_(def.startUpPosition),
      scrollBars_(def.scrollBars),
      scrollWidth_(def.scrollWidth),
      scrollHeight_(def.scrollHeight),
      default_(defaultInstance) {
    // Every control built below gets the same bus, this form and its class name as its event
    // target.
    EventTarget target{bus_, this, className_};
    // Each control joins the form as soon as it is built, so that an initial
    // option value finds the group members built before it.
    for (const auto& c : def.controls) roots_.push_back(buildControl(c, *this, target));
}

MemUserForm::~MemUserForm() = default;

void MemUserForm::check() const {
    if (dead_) raise(err::ObjectRequired);
}

// Hides the form, forgets the active control and kills each top-level control; after this every
// checked member raises ObjectRequired.
void MemUserForm::kill() {
    dead_ = true;
    visible_ = false;
    active_ = nullptr;
    for (auto& c : roots_) c->kill();
}

void MemUserForm::flat(std::vector<MemControl*>& out) const {
    // Depth first, each container before what it holds: creation order.
    struct Walk {
        static void run(const MemControl& c, std::vector<MemControl*>& out) {
            for (const auto& ch : c.children()) {
                out.push_back(ch.get());
                run(*ch, out);
            }
        }
    };
    for (const auto& c : roots_) {
        out.push_back(c.get());
        Walk::run(*c, out);
    }
}

std::string MemUserForm::name() const {
    check();
    return name_;
}

bool MemUserForm::visible() const {
    check();
    return visible_;
}

// visible_ is set before Activate is raised, so a show() from inside the handler returns at once;
// without a bus the form just becomes visible.
void MemUserForm::show() {
    check();
    if (visible_) return;
    visible_ = true;
    if (!bus_) return;
    std::vector<Variant> args{Variant(static_cast<Object*>(this))};
    bus_->raise(EventKind::Form, className_ + "_UserForm_Activate", args);
}

void MemUserForm::hide() {
    check();
    visible_ = false;
}

std::vector<host::Control*> MemUserForm::controls() {
    check();
    std::vector<MemControl*> all;
    flat(all);
    return std::vector<host::Control*>(all.begin(), all.end());
}

host::Control& MemUserForm::control(const std::string& name) { return memControl(name); }

// Walks every control in creation order and returns the first whose name matches by sameName; when
// none matches, an Application error is raised.
MemControl& MemUserForm::memControl(const std::string& name) {
    check();
    std::vector<MemControl*> all;
    flat(all);
    for (MemControl* c : all)
        if (sameName(c->name(), name)) return *c;
    raise(err::Application, "", "Could not find the specified object.");
}

host::Control* MemUserForm::activeControl() {
    check();
    return active_;
}

std::string MemUserForm::caption() const {
    check();
    return caption_;
}

void MemUserForm::setCaption(const std::string& s) {
    check();
    caption_ = s;
}

double MemUserForm::height() const {
    check();
    return height_;
}
double MemUserForm::width() const {
    check();
    return width_;
}
double MemUserForm::left() const {
    check();
    return left_;
}
void MemUserForm::setLeft(double v) {
    check();
    left_ = v;
}
double MemUserForm::top() const {
    check();
    return top_;
}
void MemUserForm::setTop(double v) {
    check();
    top_ = v;
}
std::int32_t MemUserForm::startUpPosition() const {
    check();
    return startUp_;
}
void MemUserForm::setStartUpPosition(std::int32_t v) {
    check();
    // Only 0 to 3 are accepted; any other value raises 380.
    if (v < 0 || v > 3) raise(380, "", "Invalid property value.");
    startUp_ = v;
}
std::int32_t MemUserForm::scrollBars() const {
    check();
    return scrollBars_;
}
void MemUserForm::setScrollBars(std::int32_t v) {
    check();
    if (v < 0 || v > 3) raise(380, "", "Invalid property value.");
    scrollBars_ = v;
}
double MemUserForm::scrollWidth() const {
    check();
    return scrollWidth_;
}
void MemUserForm::setScrollWidth(double v) {
    check();
    scrollWidth_ = v;
}
double MemUserForm::scrollHeight() const {
    check();
    return scrollHeight_;
}
void MemUserForm::setScrollHeight(double v) {
    check();
    scrollHeight_ = v;
}

// ---- MemUserForms ---------------------------------------------------------------

MemUserForms::MemUserForms(EventBus& bus, PageCatalogue catalogue)
    : bus_(bus), catalogue_(std::move(catalogue)) {}

MemUserForms::~MemUserForms() = default;

// Counts loaded forms only; unloaded ones still kept in all_ are not counted.
std::int32_t MemUserForms::count() const { return static_cast<std::int32_t>(loaded_.size()); }

// Zero-based over load order: with two forms loaded, 0 and 1 are valid and 2 raises
// SubscriptOutOfRange.
host::UserForm& MemUserForms::item(std::int32_t index) {
    if (index < 0 || index >= count()) raise(err::SubscriptOutOfRange);
    return *loaded_[static_cast<std::size_t>(index)];
}

host::UserForm& MemUserForms::add(const std::string& className) { return memForm(className); }

host::UserForm& MemUserForms::form(const std::string& className) { return memForm(className); }

MemUserForm& MemUserForms::memForm(const std::string& className) {
    if (MemUserForm* f = loaded(className)) return *f;
    return create(className, true);
}

MemUserForm& MemUserForms::newInstance(const std::string& className) {
    return create(className, false);
}

MemUserForm* MemUserForms::loaded(const std::string& className) const {
    auto it = defaults_.find(lowerAscii(className));
    return it == defaults_.end() ? nullptr : it->second;
}

// The form joins loaded_ and, as a default, defaults_ before Initialize is raised, so a reference
// to the class made inside Initialize returns this same instance instead of building another.
MemUserForm& MemUserForms::create(const std::string& className, bool asDefault) {
    const PageDef* def = catalogue_.find(className);
    if (!def) raise(err::ObjectRequired);
    all_.push_back(std::make_unique<MemUserForm>(*def, &bus_, *this, asDefault));
    MemUserForm& f = *all_.back();
    loaded_.push_back(&f);
    if (asDefault) defaults_[lowerAscii(def->className)] = &f;
    std::vector<Variant> args{Variant(static_cast<Object*>(&f))};
    bus_.raise(EventKind::Form, f.className() + "_UserForm_Initialize", args);
    return f;
}

// Accepts only a MemUserForm made by this collection that is still alive; a form of another
// collection or an unloaded one raises ObjectRequired.
MemUserForm& MemUserForms::own(host::UserForm& form) {
    auto* f = dynamic_cast<MemUserForm*>(&form);
    if (!f || &f->owner_ != this) raise(err::ObjectRequired);
    f->check();
    return *f;
}

void MemUserForms::unload(host::UserForm& form) {
    MemUserForm& f = own(form);
    // A call from the form's own QueryClose or Terminate handler finds unloading_ set and does
    // nothing.
    if (f.unloading_) return;
    close(f, 1, false);
}

bool MemUserForms::userCloseBox(host::UserForm& form) {
    MemUserForm& f = own(form);
    if (f.unloading_) return false;
    return close(f, 0, true);
}

// Closes from the back so the last loaded form goes first; it stops when the back form is already
// unloading, which happens when called from one of that form's handlers.
void MemUserForms::unloadAll(std::int16_t closeMode) {
    while (!loaded_.empty()) {
        MemUserForm& f = *loaded_.back();
        if (f.unloading_) break;
        close(f, closeMode, false);
        if (!loaded_.empty() && loaded_.back() == &f) {
            // A handler kept it in the list somehow: do not loop forever.
            break;
        }
    }
}

bool MemUserForms::close(MemUserForm& f, std::int16_t closeMode, bool honourCancel) {
    {
        // The guard keeps unloading_ set only for the event phase and clears it on return or
        // exception, before the form leaves the lists.
        FlagGuard guard(f.unloading_);
        // Cancel starts as Integer 0 in args[1]; handlers may change it in place, and only the
        // close-box path reads it back.
        std::vector<Variant> args{Variant(static_cast<Object*>(&f)),
                                  Variant(static_cast<std::int16_t>(0)), Variant(closeMode)};
        bus_.raise(EventKind::Form, f.className() + "_UserForm_QueryClose", args);
        if (honourCancel && cancelled(args[1])) return false;
        // A form already killed while QueryClose ran is reported as unloaded without raising
        // Terminate.
        if (f.dead_) return true;
        f.visible_ = false;
        std::vector<Variant> targs{Variant(static_cast<Object*>(&f))};
        bus_.raise(EventKind::Form, f.className() + "_UserForm_Terminate", targs);
    }
    // Removal comes only after Terminate, so handlers still see the form through count() and
    // item().
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (*it == &f) {
            loaded_.erase(it);
            break;
        }
    }
    // Only an entry pointing at this form is removed, so unloading an extra instance from
    // newInstance leaves the class's default instance in place.
    for (auto it = defaults_.begin(); it != defaults_.end(); ++it) {
        if (it->second == &f) {
            defaults_.erase(it);
            break;
        }
    }
    // Killed last: the object stays in all_, so references held elsewhere keep pointing at valid
    // memory.
    f.kill();
    return true;
}

}  // namespace kb::mem
