/*
 * Implements the in-memory control class, where one MemControl plays any of ten kinds and the kind
 * decides which members answer or raise 438. Controls form a tree: each container owns its
 * children, and each child's parent_ points back up to a form, a sheet or another Object.
 * Assignments from code and user actions both go through assignText, assignState and assignPage.
 * These compare the new value with the old one, store it, and raise events on the EventBus only on
 * a real change. User actions first check reachability up the parent chain and move the focus;
 * kill marks a subtree dead, and check() at the top of each member then raises 424.
 */
#include "mem/controls.h"

#include <stdexcept>

#include "core/convert.h"
#include "core/error.h"
#include "mem/utf8.h"

namespace kb::mem {

namespace {

// The order must match the ControlKind enumerators, because kindName indexes this array by the
// enum value and kindFromName casts the index back; a new kind needs an entry at the same position
// and the loop bound in kindFromName raised.
constexpr const char* kNames[] = {"TextBox",       "ComboBox", "CheckBox", "OptionButton",
                                  "CommandButton", "Label",    "Frame",    "MultiPage",
                                  "Page",          "Image"};

// Lowers ASCII A–Z only, so any other byte, including each byte of a UTF-8 sequence, must match
// exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only these kinds take the focus in moveFocus; clicking a Label, Frame, Page or Image leaves the
// host's focused control as it was.
bool takesFocus(ControlKind k) {
    switch (k) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::CommandButton:
        case ControlKind::MultiPage:
            return true;
        default:
            return false;
    }
}

// The text a text or combo box takes for an assigned value.
std::string textOf(const Variant& v) {
    // Empty and Null give "" before CStr is reached; an object raises Type mismatch instead of
    // being converted.
    if (v.isEmpty() || v.isNull()) return "";
    if (v.isObject()) raise(err::TypeMismatch);
    return CStr(v);
}

// The state a check box or option button takes: Boolean or Null.
Variant stateOf(const Variant& v) {
    // Null is tested first so the three-state value survives; Empty and "" become False here and
    // are never passed to CBool.
    if (v.isNull()) return Variant::null();
    if (v.isEmpty()) return Variant(false);
    if (v.isString() && v.stringValue().empty()) return Variant(false);
    if (v.isObject() || v.isError()) raise(380, "", "Invalid property value.");
    // A conversion failure inside CBool is reported as 380 with the property message, not as
    // CBool's own error.
    try {
        return Variant(CBool(v));
    } catch (const HostError&) {
        raise(380, "", "Invalid property value.");
    }
}

// Null equals only Null; otherwise the Booleans are compared, which relies on both sides coming
// from stateOf or state_ and so being Boolean or Null.
bool sameState(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a.boolValue() == b.boolValue();
}

// Null and False both count as not true, so a Null option button becoming True clears its group,
// and userClick turns a Null check box into True.
bool isTrue(const Variant& s) { return s.isBoolean() && s.boolValue(); }

[[noreturn]] void notFound() { raise(err::Application, "", "Could not find the specified object."); }

}  // namespace

// There is no bounds check: k must be one of the ten enumerators.
const char* kindName(ControlKind k) { return kNames[static_cast<int>(k)]; }

std::optional<ControlKind> kindFromName(std::string_view name) {
    for (int i = 0; i < 10; ++i)
        if (sameName(name, kNames[i])) return static_cast<ControlKind>(i);
    return std::nullopt;
}

bool isContainer(ControlKind k) {
    return k == ControlKind::Frame || k == ControlKind::MultiPage || k == ControlKind::Page;
}

bool hasTextKind(ControlKind k) { return k == ControlKind::TextBox || k == ControlKind::ComboBox; }

bool hasStateKind(ControlKind k) { return k == ControlKind::CheckBox || k == ControlKind::OptionButton; }

bool hasCaptionKind(ControlKind k) {
    switch (k) {
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::CommandButton:
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::Page:
            return true;
        default:
            return false;
    }
}

// The sizes are compared first, in bytes; "txtA" and "TXTA" match, while non-ASCII letters of a
// different case do not.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// ---- building ---------------------------------------------------------------

MemControl::MemControl(ControlKind kind, std::string name, Object& parent, EventTarget target)
    : kind_(kind), name_(std::move(name)), parent_(&parent), target_(std::move(target)) {
    // Text and combo boxes start with the window colour; every other kind keeps kColorButtonFace
    // from the member initializer.
    switch (kind_) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
            backColor_ = kColorWindow;
            break;
        default:
            break;
    }
}

MemControl::~MemControl() = default;

// The unique_ptr's heap object keeps the returned reference valid even when children_ reallocates.
MemControl& MemControl::addChild(std::unique_ptr<MemControl> child) {
    if (!child) throw std::invalid_argument("addChild: no control");
    if (!isContainer(kind_))
        throw std::invalid_argument(std::string(kindName(kind_)) + " '" + name_ +
                                    "' cannot hold controls");
    // A MultiPage takes only Pages, and a Page goes only into a MultiPage; a wrong pairing throws
    // std::invalid_argument at definition time rather than raising a script error.
    if (kind_ == ControlKind::MultiPage && child->kind_ != ControlKind::Page)
        throw std::invalid_argument("MultiPage '" + name_ + "' holds only pages, not " +
                                    kindName(child->kind_) + " '" + child->name_ + "'");
    if (child->kind_ == ControlKind::Page && kind_ != ControlKind::MultiPage)
        throw std::invalid_argument("Page '" + child->name_ + "' must be inside a MultiPage");
    // Re-points the child's parent_ away from the Object given at construction; topParent,
    // groupMembers and requireReachable walk this link.
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

// Copies every property except dead_, so the copy starts alive; children are cloned recursively
// with the new control as their parent and the same target, without going through addChild's
// pairing checks.
std::unique_ptr<MemControl> MemControl::clone(Object& newParent, EventTarget t) const {
    auto c = std::make_unique<MemControl>(kind_, name_, newParent, t);
    c->text_ = text_;
    c->state_ = state_;
    c->page_ = page_;
    c->items_ = items_;
    c->caption_ = caption_;
    c->groupName_ = groupName_;
    c->enabled_ = enabled_;
    c->visible_ = visible_;
    c->locked_ = locked_;
    c->foreColor_ = foreColor_;
    c->backColor_ = backColor_;
    c->fontSize_ = fontSize_;
    c->fontBold_ = fontBold_;
    c->fontName_ = fontName_;
    c->left_ = left_;
    c->top_ = top_;
    c->width_ = width_;
    c->height_ = height_;
    for (const auto& ch : children_) c->children_.push_back(ch->clone(*c, t));
    return c;
}

// Events are suppressed, but an option button set True still clears its group, and a MultiPage
// index is range-checked against children_, so pages must be added before this call. A
// CommandButton is accepted and ignored; kinds without a value raise 438.
void MemControl::setInitialValue(const Variant& v) {
    check();
    if (hasTextKind(kind_)) {
        assignText(textOf(v), true);
    } else if (hasStateKind(kind_)) {
        assignState(v, true);
    } else if (kind_ == ControlKind::MultiPage) {
        assignPage(CLng(v), true);
    } else if (kind_ != ControlKind::CommandButton) {
        notSupported();
    }
}

// ---- helpers ----------------------------------------------------------------

void MemControl::check() const {
    if (dead_) raise(err::ObjectRequired);
}

void MemControl::notSupported() const { raise(err::MemberNotSupported); }

void MemControl::raiseEvent(const char* event) {
    // An empty vector is passed because the two-argument overload takes a non-const reference.
    std::vector<Variant> none;
    raiseEvent(event, none);
}

void MemControl::raiseEvent(const char* event, std::vector<Variant>& extra) {
    // With no bus nothing is raised, and the call does not fail.
    if (!target_.bus) return;
    std::vector<Variant> args;
    args.reserve(1 + extra.size());
    args.emplace_back(target_.module);
    for (auto& a : extra) args.push_back(a);
    // Copy what the handler might change under us (it may unload the form).
    EventBus* bus = target_.bus;
    // For example, prefix "Sheet1", name "cboX" and event "Change" give "Sheet1_cboX_Change".
    std::string entry = target_.prefix + "_" + name_ + "_" + event;
    bus->raise(EventKind::Control, entry, args);
}

void MemControl::assignText(const std::string& s, bool initial) {
    // Equal text returns before the length check and the event, so an assignment that changes
    // nothing raises no Change.
    if (s == text_) return;
    // The length is counted by textLength, not by the byte size.
    if (textLength(s) > kMaxTextLength)
        raise(err::Application, "", "The text of '" + name_ + "' cannot be longer than " +
                                        std::to_string(kMaxTextLength) + " characters");
    // The text is stored before Change is raised, so the handler reads the new text.
    text_ = s;
    if (!initial) raiseEvent("Change");
}

void MemControl::assignState(const Variant& v, bool initial) {
    // stateOf may raise 380 before any state or group member changes.
    Variant next = stateOf(v);
    if (sameState(next, state_)) return;
    // The other buttons are cleared by writing their state_ directly, so none of them raises
    // Click.
    if (kind_ == ControlKind::OptionButton && isTrue(next)) {
        for (MemControl* m : groupMembers())
            if (m != this) m->state_ = Variant(false);
    }
    state_ = next;
    if (initial) return;
    // A check box raises Click on any change, including to Null; an option button raises it only
    // on becoming True, so True to False is silent.
    if (kind_ == ControlKind::CheckBox || isTrue(next)) raiseEvent("Click");
}

void MemControl::assignPage(std::int32_t page, bool initial) {
    // Valid pages run from 0 to the child count minus one, so a MultiPage without pages rejects
    // every index, its current one included.
    if (page < 0 || page >= static_cast<std::int32_t>(children_.size()))
        raise(380, "", "Invalid property value.");
    if (page == page_) return;
    page_ = page;
    if (!initial) raiseEvent("Change");
}

// Collects pre-order, depth first: a Frame F holding A, followed by B, gives F, A, B.
void MemControl::collect(std::vector<host::Control*>& out) {
    for (auto& c : children_) {
        out.push_back(c.get());
        c->collect(out);
    }
}

void MemControl::collectMem(std::vector<MemControl*>& out) {
    for (auto& c : children_) {
        out.push_back(c.get());
        c->collectMem(out);
    }
}

// Climbs through MemControl parents; the first parent that is not a MemControl is the form, the
// sheet or another Object at the top.
Object& MemControl::topParent() {
    Object* p = parent_;
    while (auto* m = dynamic_cast<MemControl*>(p)) p = m->parent_;
    return *p;
}

std::vector<MemControl*> MemControl::groupMembers() {
    // Every control under the same form or sheet.
    std::vector<MemControl*> all;
    Object& top = topParent();
    // On a form, the form's own controls() list is taken, and only its MemControl entries are
    // kept.
    if (auto* form = dynamic_cast<host::UserForm*>(&top)) {
        for (auto* c : form->controls())
            if (auto* m = dynamic_cast<MemControl*>(c)) all.push_back(m);
    } else if (auto* sheet = dynamic_cast<host::Sheet*>(&top)) {
        // On a sheet, each listed control is followed by all its descendants.
        for (auto* c : sheet->controlList()) {
            if (auto* m = dynamic_cast<MemControl*>(c)) {
                all.push_back(m);
                m->collectMem(all);
            }
        }
    } else {
        // A tree with no known top: what hangs below the outermost container.
        MemControl* outer = this;
        while (auto* m = dynamic_cast<MemControl*>(outer->parent_)) outer = m;
        all.push_back(outer);
        outer->collectMem(all);
    }
    std::vector<MemControl*> group;
    for (MemControl* m : all) {
        if (m->kind_ != ControlKind::OptionButton) continue;
        // Without a GroupName, a button matches buttons that also have none and share the same
        // parent_ pointer; a named group matches across every container collected above.
        bool same = groupName_.empty() ? (m->groupName_.empty() && m->parent_ == parent_)
                                       : m->groupName_ == groupName_;
        // m == this keeps the caller in its own group even when its name or parent test fails.
        if (same || m == this) group.push_back(m);
    }
    return group;
}

// Walks this control and each MemControl above it, and the first hidden or disabled one raises
// 1004 naming it, visibility tested before Enabled: a hidden Frame "fraOpts" gives "Cannot click
// 'optA': 'fraOpts' is hidden".
void MemControl::requireReachable(const char* action) const {
    check();
    auto refuse = [&](const std::string& why) {
        raise(err::Application, "",
              std::string("Cannot ") + action + " '" + name_ + "': " + why);
    };
    const Object* p = this;
    while (auto* m = dynamic_cast<const MemControl*>(p)) {
        if (!m->visible_) refuse(m == this ? "it is hidden" : "'" + m->name_ + "' is hidden");
        if (!m->enabled_)
            refuse(m == this ? "it is disabled" : "'" + m->name_ + "' is disabled");
        p = m->parent_;
    }
    // p is now the top object; only a ControlHost can refuse for being hidden.
    if (auto* host = dynamic_cast<const ControlHost*>(p))
        if (!host->hostShown()) refuse("its form is hidden");
}

void MemControl::moveFocus() {
    // Kinds that do not take focus return here; without a ControlHost at the top, the focus is not
    // recorded.
    if (!takesFocus(kind_)) return;
    if (auto* host = dynamic_cast<ControlHost*>(&topParent())) host->focusMoved(*this);
}

// ---- host::Control ------------------------------------------------------------

std::string MemControl::typeName() const { return kindName(kind_); }

std::string MemControl::name() const {
    check();
    return name_;
}

Object& MemControl::parent() {
    check();
    return *parent_;
}

std::vector<host::Control*> MemControl::controls() {
    check();
    if (!isContainer(kind_)) notSupported();
    std::vector<host::Control*> out;
    collect(out);
    return out;
}

// Searches descendants only, not this control itself; among duplicate names the first in pre-order
// wins.
host::Control& MemControl::control(const std::string& name) {
    check();
    if (!isContainer(kind_)) notSupported();
    std::vector<MemControl*> all;
    collectMem(all);
    for (MemControl* m : all)
        if (sameName(m->name_, name)) return *m;
    notFound();
}

Variant MemControl::value() const {
    check();
    switch (kind_) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
            return Variant(text_);
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
            return state_;
        case ControlKind::CommandButton:
            return Variant(false);
        case ControlKind::MultiPage:
            return Variant(page_);
        default:
            notSupported();
    }
}

void MemControl::setValue(const Variant& v) {
    check();
    switch (kind_) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
            assignText(textOf(v), false);
            return;
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
            assignState(v, false);
            return;
        case ControlKind::CommandButton:
            return;
        case ControlKind::MultiPage:
            assignPage(CLng(v), false);
            return;
        default:
            notSupported();
    }
}

std::string MemControl::text() const {
    check();
    if (!hasTextKind(kind_)) notSupported();
    return text_;
}

// The string is stored as given, without passing through textOf.
void MemControl::setText(const std::string& s) {
    check();
    if (!hasTextKind(kind_)) notSupported();
    assignText(s, false);
}

std::string MemControl::caption() const {
    check();
    if (!hasCaptionKind(kind_)) notSupported();
    return caption_;
}

void MemControl::setCaption(const std::string& s) {
    check();
    if (!hasCaptionKind(kind_)) notSupported();
    caption_ = s;
}

bool MemControl::enabled() const {
    check();
    return enabled_;
}
void MemControl::setEnabled(bool on) {
    check();
    enabled_ = on;
}
bool MemControl::visible() const {
    check();
    return visible_;
}
void MemControl::setVisible(bool on) {
    check();
    visible_ = on;
}
bool MemControl::locked() const {
    check();
    return locked_;
}
void MemControl::setLocked(bool on) {
    check();
    locked_ = on;
}
std::int32_t MemControl::foreColor() const {
    check();
    return foreColor_;
}
void MemControl::setForeColor(std::int32_t c) {
    check();
    foreColor_ = c;
}
std::int32_t MemControl::backColor() const {
    check();
    return backColor_;
}
void MemControl::setBackColor(std::int32_t c) {
    check();
    backColor_ = c;
}
double MemControl::fontSize() const {
    check();
    return fontSize_;
}
void MemControl::setFontSize(double s) {
    check();
    // !(s > 0) rejects zero, negatives and NaN, since every comparison with NaN is false.
    if (!(s > 0)) raise(380, "", "Invalid property value.");
    fontSize_ = s;
}
bool MemControl::fontBold() const {
    check();
    return fontBold_;
}
void MemControl::setFontBold(bool on) {
    check();
    fontBold_ = on;
}
std::string MemControl::fontName() const {
    check();
    return fontName_;
}
void MemControl::setFontName(const std::string& n) {
    check();
    fontName_ = n;
}
std::string MemControl::groupName() const {
    check();
    if (kind_ != ControlKind::OptionButton) notSupported();
    return groupName_;
}
void MemControl::setGroupName(const std::string& g) {
    check();
    if (kind_ != ControlKind::OptionButton) notSupported();
    groupName_ = g;
}

void MemControl::setFocus() {
    check();
    auto* host = dynamic_cast<ControlHost*>(&topParent());
    // A host whose focusChecked is false, such as a sheet, skips every test; ok starts as
    // hostShown, so a hidden form fails before the ancestor walk.
    if (host && host->focusChecked()) {
        bool ok = host->hostShown();
        for (const Object* p = this; ok;) {
            auto* m = dynamic_cast<const MemControl*>(p);
            if (!m) break;
            if (!m->visible_ || !m->enabled_) ok = false;
            p = m->parent_;
        }
        if (!ok) raise(kErrUnexpectedCall, "", "Unexpected call to method or property access.");
    }
    // Unlike moveFocus, this records the focus for any kind.
    if (host) host->focusMoved(*this);
}

void MemControl::addItem(const Variant& item) {
    check();
    if (kind_ != ControlKind::ComboBox) notSupported();
    if (item.isObject()) raise(err::TypeMismatch);
    // Empty is stored as ""; duplicate items are kept.
    items_.push_back(item.isEmpty() ? std::string() : CStr(item));
}

void MemControl::clearList() {
    check();
    if (kind_ != ControlKind::ComboBox) notSupported();
    items_.clear();
}

std::int32_t MemControl::listCount() const {
    check();
    if (kind_ != ControlKind::ComboBox) notSupported();
    return static_cast<std::int32_t>(items_.size());
}

std::string MemControl::listItem(std::int32_t index) const {
    check();
    if (kind_ != ControlKind::ComboBox) notSupported();
    // The index is 0-based.
    if (index < 0 || index >= static_cast<std::int32_t>(items_.size()))
        raise(381, "", "Could not get the List property. Invalid property array index.");
    return items_[static_cast<std::size_t>(index)];
}

std::int32_t MemControl::listIndex() const {
    check();
    if (kind_ != ControlKind::ComboBox) notSupported();
    // ListIndex is derived from the text: items {"a","b","a"} with the text "a" give 0, and text
    // not in the list gives -1.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text_) return static_cast<std::int32_t>(i);
    return -1;
}

void MemControl::setListIndex(std::int32_t index) {
    check();
    if (kind_ != ControlKind::ComboBox) notSupported();
    // -1 clears the text, raising Change only when the text was not empty.
    if (index == -1) {
        assignText("", false);
        return;
    }
    if (index < 0 || index >= static_cast<std::int32_t>(items_.size()))
        raise(380, "", "Invalid property value.");
    assignText(items_[static_cast<std::size_t>(index)], false);
}

double MemControl::left() const {
    check();
    return left_;
}
double MemControl::top() const {
    check();
    return top_;
}
double MemControl::width() const {
    check();
    return width_;
}
double MemControl::height() const {
    check();
    return height_;
}
void MemControl::setLeft(double v) {
    check();
    left_ = v;
}
void MemControl::setTop(double v) {
    check();
    top_ = v;
}
void MemControl::setWidth(double v) {
    check();
    // Zero is accepted and negatives raise 380; left and top take any value.
    if (v < 0) raise(380, "", "Invalid property value.");
    width_ = v;
}
void MemControl::setHeight(double v) {
    check();
    if (v < 0) raise(380, "", "Invalid property value.");
    height_ = v;
}

// ---- user actions ---------------------------------------------------------------

void MemControl::userType(const std::string& typed) {
    // Every check and the length test come before moveFocus, so a refused call changes neither the
    // text nor the focus.
    requireReachable("type into");
    if (!hasTextKind(kind_)) notSupported();
    if (locked_) raise(err::Application, "", "Cannot type into '" + name_ + "': it is locked");
    // Typed bytes are decoded as UTF-8, a malformed byte becoming U+FFFD; a
    // text longer than a box holds is refused before anything happens.
    const std::string text = replaceInvalidUtf8(typed);
    if (textLength(text) > kMaxTextLength)
        raise(err::Application, "", "Cannot type into '" + name_ + "': the text is longer than the " +
                                        std::to_string(kMaxTextLength) + " characters a box holds");
    moveFocus();
    // Identical text still moves the focus but raises neither Change nor AfterUpdate.
    if (text == text_) return;
    assignText(text, false);
    // A Change handler may unload the form and kill this control, and AfterUpdate is then skipped.
    if (!dead_) raiseEvent("AfterUpdate");
}

void MemControl::userClick() {
    // Reachability is checked for every kind before the switch; a locked check box or option
    // button still gets the focus but keeps its state.
    requireReachable("click");
    moveFocus();
    switch (kind_) {
        case ControlKind::CommandButton:
        case ControlKind::Label:
        case ControlKind::Image:
            raiseEvent("Click");
            return;
        case ControlKind::CheckBox:
            if (locked_) return;
            // A Null state counts as not true, so the click makes it True.
            assignState(Variant(!isTrue(state_)), false);
            return;
        case ControlKind::OptionButton:
            if (locked_) return;
            assignState(Variant(true), false);
            return;
        default:
            return;
    }
}

void MemControl::userSelect(std::int32_t index) {
    if (kind_ == ControlKind::ComboBox) {
        check();
        // For a combo box the index is checked before userType runs its reachability test, so a
        // bad index raises 380 even on a hidden control.
        if (index < 0 || index >= static_cast<std::int32_t>(items_.size()))
            raise(380, "", "Invalid property value.");
        userType(items_[static_cast<std::size_t>(index)]);
    } else if (kind_ == ControlKind::MultiPage) {
        requireReachable("select in");
        moveFocus();
        // The focus moves before assignPage, so an out-of-range page raises 380 after the focus
        // has already changed.
        assignPage(index, false);
    } else {
        check();
        notSupported();
    }
}

void MemControl::userMouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    requireReachable("press the mouse on");
    // Button and Shift come from int16_t and X and Y from float, the Integer and Single arguments
    // of the MouseDown entry.
    std::vector<Variant> extra{Variant(button), Variant(shift), Variant(x), Variant(y)};
    raiseEvent("MouseDown", extra);
}

// Children stay owned and allocated, so pointers to them remain valid, but every checked member on
// the subtree now raises 424.
void MemControl::kill() {
    dead_ = true;
    for (auto& c : children_) c->kill();
}

}  // namespace kb::mem
