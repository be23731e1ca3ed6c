// Controls of the in-memory host: the ten kinds a page or a sheet holds.
//
// One class, MemControl, plays every kind; the kind decides which members
// answer.  A member a kind does not have raises 438 ("Object doesn't support
// this property or method"), as the host's controls do.
//
//   kind           Value                          Text  Caption  children
//   TextBox        its text (a String)            yes   -        -
//   ComboBox       its text (a String)            yes   -        -
//   CheckBox       True / False / Null            -     yes      -
//   OptionButton   True / False / Null            -     yes      -
//   CommandButton  always False                   -     yes      -
//   Label          -                              -     yes      -
//   Frame          -                              -     yes      any control
//   MultiPage      index of the selected page     -     -        Pages only
//   Page           -                              -     yes      any control
//   Image          -                              -     -        -
//
// Assignments from code:
//   - TextBox/ComboBox Value or Text: the new text is CStr of the value (a
//     Double 0.65 gives "0.65", Empty and Null give "").  Change is raised
//     when the text really changes.  A combo box accepts any text, in its
//     list or not; ListIndex follows the text (-1 when not an item).
//   - CheckBox Value: Empty and "" give False, Null stays Null (three
//     states), anything else goes through CBool (a value that cannot be
//     read as a Boolean raises 380).  Click is raised only when the value
//     really changes.
//   - OptionButton Value: as a check box.  Becoming True clears the other
//     buttons of its group without any event for them, then raises Click on
//     this one; becoming False or Null raises nothing.  A group is the set
//     of option buttons with the same GroupName on the same form or sheet;
//     buttons without a GroupName group by their container (on a sheet: the
//     sheet).
//   - MultiPage Value: the selected page (0-based); out of range raises 380;
//     Change when the page really changes.
//   - CommandButton Value: accepted and ignored (its Click is the user's).
//   - Enabled, Visible, Locked, colours, fonts, Caption and geometry raise
//     nothing.
// Events run inside the assignment, so a handler has finished before the
// assigning statement returns; handlers may assign controls again (also the
// same one): only real changes raise, which ends any recursion.
//
// User actions (for the scripted user and the runner).  They fail with 1004
// and a description naming the control when the control, one of its
// containers or its form is hidden or disabled, and userType also when the
// control is locked; a user cannot reach such a control.  Each moves the
// focus to the control first.
//   - userType(text): TextBox/ComboBox: the new text (Change if it differs),
//     then AfterUpdate when the text changed (leaving the box).
//   - userClick(): CommandButton: Click.  CheckBox: True <-> False (Null
//     becomes True), Click.  OptionButton: becomes True (group cleared) and
//     Click when it was not True already.  MultiPage/others: nothing.
//   - userSelect(index): ComboBox: the item's text as userType; MultiPage:
//     selects the page (Change when it differs).
//   - userMouseDown(button, shift, x, y): MouseDown on any kind.
//
// Event entries are target.prefix + "_" + name + "_" + Event ("fmMat_
// chkPdf_Click", "Sheet3_txtFilePath_MouseDown"), raised as
// EventKind::Control with args[0] = target.module (the form or the sheet);
// MouseDown adds Button (Integer), Shift (Integer), X (Single), Y (Single).
// With no bus in the target nothing is raised.
//
// Look-ups: control(name) searches every descendant, ignoring case; a missing
// name raises 1004 "Could not find the specified object.".  controls() of a
// container is flat over nested containers, in creation order.
//
// SetFocus: on a form it fails (-2147418113, "Unexpected call to method or
// property access.") when the control or a container of it is hidden or
// disabled, or the form is hidden; otherwise the form records the control as
// its ActiveControl.  On a sheet the focus is only recorded (when the sheet
// implements ControlHost) and never fails.
//
// A control whose form was unloaded is dead: every member raises 424
// ("Object required").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "host/host.h"
#include "mem/events.h"

namespace kb::mem {

class MemControl;

// Where a control's events go: module is passed as args[0]; prefix is the
// form's class name or the sheet's code name.
struct EventTarget {
    EventBus* bus = nullptr;
    Object* module = nullptr;
    std::string prefix;
};

enum class ControlKind {
    TextBox,
    ComboBox,
    CheckBox,
    OptionButton,
    CommandButton,
    Label,
    Frame,
    MultiPage,
    Page,
    Image
};

// "TextBox", "ComboBox", ... (the TypeName).
const char* kindName(ControlKind k);
// The kind for a TypeName, ignoring case; nullopt when none.
std::optional<ControlKind> kindFromName(std::string_view name);
// Frame, MultiPage and Page hold controls.
bool isContainer(ControlKind k);
// TextBox and ComboBox have a Text.
bool hasTextKind(ControlKind k);
// CheckBox and OptionButton have a Boolean (or Null) Value.
bool hasStateKind(ControlKind k);
// CheckBox, OptionButton, CommandButton, Label, Frame and Page have a Caption.
bool hasCaptionKind(ControlKind k);

// Implemented by the object at the top of a control tree (a form; a sheet
// may implement it to keep the focused control).
class ControlHost {
public:
    virtual ~ControlHost() = default;
    // True for forms: SetFocus checks visibility and Enabled.
    virtual bool focusChecked() const = 0;
    // Whether the host is shown (a hidden form refuses focus and user actions).
    virtual bool hostShown() const = 0;
    // Records the focused control.
    virtual void focusMoved(MemControl& control) = 0;
};

// Standard colours (system colours as the host encodes them).
constexpr std::int32_t kColorWindowText = static_cast<std::int32_t>(0x80000012u);
constexpr std::int32_t kColorButtonFace = static_cast<std::int32_t>(0x8000000Fu);
constexpr std::int32_t kColorWindow = static_cast<std::int32_t>(0x80000005u);

// The error SetFocus raises when the control cannot take the focus.
constexpr std::int32_t kErrUnexpectedCall = static_cast<std::int32_t>(0x8000FFFFu);

class MemControl : public host::Control {
public:
    MemControl(ControlKind kind, std::string name, Object& parent, EventTarget target);
    ~MemControl() override;
    MemControl(const MemControl&) = delete;
    MemControl& operator=(const MemControl&) = delete;

    // ---- building ---------------------------------------------------------
    // Adds a child to a container (a MultiPage takes Pages only; a Page goes
    // only into a MultiPage).  Returns the child.  A wrong pairing throws
    // std::invalid_argument (a definition error, not a run-time one).
    MemControl& addChild(std::unique_ptr<MemControl> child);
    const std::vector<std::unique_ptr<MemControl>>& children() const { return children_; }
    // A deep copy for another parent and event target (sheet copies).
    std::unique_ptr<MemControl> clone(Object& newParent, EventTarget t) const;
    // Sets the value as the definition gives it, raising nothing.
    void setInitialValue(const Variant& v);

    ControlKind kind() const { return kind_; }
    const EventTarget& target() const { return target_; }

    // ---- host::Control ----------------------------------------------------
    std::string typeName() const override;
    std::string name() const override;
    Object& parent() override;
    std::vector<host::Control*> controls() override;
    host::Control& control(const std::string& name) override;

    Variant value() const override;
    void setValue(const Variant& v) override;
    std::string text() const override;
    void setText(const std::string& s) override;
    std::string caption() const override;
    void setCaption(const std::string& s) override;
    bool enabled() const override;
    void setEnabled(bool on) override;
    bool visible() const override;
    void setVisible(bool on) override;
    bool locked() const override;
    void setLocked(bool on) override;
    std::int32_t foreColor() const override;
    void setForeColor(std::int32_t c) override;
    std::int32_t backColor() const override;
    void setBackColor(std::int32_t c) override;
    double fontSize() const override;
    void setFontSize(double s) override;
    bool fontBold() const override;
    void setFontBold(bool on) override;
    std::string groupName() const override;
    void setFocus() override;

    void addItem(const Variant& item) override;
    void clearList() override;
    std::int32_t listCount() const override;
    std::string listItem(std::int32_t index) const override;
    std::int32_t listIndex() const override;

    double left() const override;
    double top() const override;
    double width() const override;
    double height() const override;

    // ---- more members (not in the engine's interface) -----------------------
    void setGroupName(const std::string& g);
    std::string fontName() const;
    void setFontName(const std::string& n);
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // ListIndex: -1 or an item (the text becomes that item, raising Change).
    void setListIndex(std::int32_t index);
    // The containers above, nearest first, up to (not including) the form or
    // sheet; and the form or sheet at the top.
    Object& topParent();
    // The option buttons in this one's group (itself included).
    std::vector<MemControl*> groupMembers();

    // ---- user actions -----------------------------------------------------
    void userType(const std::string& text);
    void userClick();
    void userSelect(std::int32_t index);
    void userMouseDown(std::int16_t button, std::int16_t shift, float x, float y);

    // ---- life ----------------------------------------------------------------
    // Marks this control and its descendants dead (its form was unloaded).
    void kill();
    bool dead() const { return dead_; }

private:
    void check() const;  // raises 424 when dead
    [[noreturn]] void notSupported() const;
    void raiseEvent(const char* event);
    void raiseEvent(const char* event, std::vector<Variant>& extra);
    void assignText(const std::string& s, bool initial);
    void assignState(const Variant& v, bool initial);
    void assignPage(std::int32_t page, bool initial);
    void collect(std::vector<host::Control*>& out);
    void collectMem(std::vector<MemControl*>& out);
    void requireReachable(const char* action) const;
    void moveFocus();

    ControlKind kind_;
    std::string name_;
    Object* parent_;
    EventTarget target_;
    std::vector<std::unique_ptr<MemControl>> children_;

    std::string text_;            // TextBox, ComboBox
    Variant state_{false};        // CheckBox, OptionButton: Boolean or Null
    std::int32_t page_ = 0;       // MultiPage
    std::vector<std::string> items_;
    std::string caption_;
    std::string groupName_;
    bool enabled_ = true;
    bool visible_ = true;
    bool locked_ = false;
    std::int32_t foreColor_ = kColorWindowText;
    std::int32_t backColor_ = kColorButtonFace;
    double fontSize_ = 8.0;
    bool fontBold_ = false;
    std::string fontName_ = "Tahoma";
    double left_ = 0, top_ = 0, width_ = 72, height_ = 18;
    bool dead_ = false;
};

// Case-insensitive equality of names (ASCII letters).
bool sameName(std::string_view a, std::string_view b);

}  // namespace kb::mem
