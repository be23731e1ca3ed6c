#include "forms/efflen/bending.h"

#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/messages.h"

namespace kb::forms {

bool ValueIsTrue(const Variant& v) {
    return v.isBoolean() ? v.boolValue() : (v.isNumber() && v.numberValue() == -1.0);
}

bool ValueIsFalse(const Variant& v) {
    return v.isBoolean() ? !v.boolValue() : (v.isNumber() && v.numberValue() == 0.0);
}

bool OptionChosen(host::UserForm& page, const std::string& option) {
    return ValueIsTrue(page.control(option).value());
}

bool AllOptionsFalse(Resume& r, host::UserForm& page, const std::string& stem, int count) {
    return r.test("Value = False", [&] {
        bool allFalse = true;
        for (int i = 1; i <= count; ++i)
            allFalse = ValueIsFalse(page.control(stem + std::to_string(i)).value()) && allFalse;
        return allFalse;
    });
}

int FirstOptionChosen(Resume& r, host::UserForm& page, const std::string& stem, int count) {
    for (int i = 1; i <= count; ++i)
        if (r.test("Value = True", [&] { return OptionChosen(page, stem + std::to_string(i)); })) return i;
    return 0;
}

void FailAndRefocus(Resume& r, host::UserForm& page, const char* message, const std::string& control) {
    gErrorFlag = 1;
    gMessageText = Variant(message);
    host::Control* focus = nullptr;
    r.set("control", focus, [&] { return &page.control(control); });
    shell::MsgAndRefocus(gMessageText, gMessageCriticalOkCancel, focus);
}

void ShowTipsPages(const char* procedure, std::initializer_list<std::string> pages) {
    Resume r(procedure);
    r.step("ScreenUpdating", [] { ScreenUpdatingOff(); });
    r.step("InitMsg", [] { shell::InitMsg(); });
    for (const std::string& text : pages) {
        gMessageText = Variant(text);
        shell::MsgBoxApp(gMessageText, gMessageInformation, gErrorFlag);
    }
}

void ScreenUpdatingOff() { engine::hostApp().setScreenUpdating(false); }

}  // namespace kb::forms
