// The two checks of the project-information page.
#include <string>

#include "core/convert.h"
#include "engine/publics.h"
#include "forms/input/input_texts.h"
#include "forms/input/project_page.h"
#include "forms/page_frame.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/safe_name.h"

namespace kb::forms::input {

namespace {

// Only the 62 ASCII letters and digits count, so a space, an accented letter or punctuation at
// either end rejects a designation: "B1" passes and "B1." does not.
bool isAsciiLetterOrDigit(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

// Nine characters, each rejected at any position of a designation, not only at its ends.
constexpr const char* kForbiddenInDesignation = "\\/:*?\"<>|";

// Reads the control's text, so a box holding a single space counts as filled.
bool isEmptyText(PageControls& c, const std::string& name) {
    return c[name.c_str()].text().empty();
}

// The revision table's checks in order; true at the first that fails (a
// test that cannot be evaluated counts as failing).
bool revisionTableFails(PageControls& c) {
    Resume& r = c.resume();
    auto tick = [&](int row) { return IsTrue(c[RevisionControl("chkYesNo", row).c_str()].value()); };
    auto number = [&](int row) { return RevisionControl("txtRevNum", row); };
    auto numberValue = [&](int row) { return CDbl(c[number(row).c_str()].value()); };
    // 1: a ticked row without its number.
    for (int row = 1; row <= 3; ++row)
        if (r.test("Rev number", [&] { return tick(row) && isEmptyText(c, number(row)); })) return true;
    // 2-4: the rows in use in order.
    if (r.test("Rev 2 before 1", [&] { return tick(2) && !tick(1); })) return true;
    if (r.test("Rev 3 before 1", [&] { return tick(3) && !tick(1); })) return true;
    // With row 3 ticked and row 1 unticked, the test above fails first, so this test only decides
    // the case of rows 1 and 3 ticked with row 2 unticked.
    if (r.test("Rev 3 before 2", [&] { return tick(3) && !tick(2); })) return true;
    // 5-6: consecutive numbers, whatever the ticks.
    if (r.test("Rev 2 filled", [&] { return !isEmptyText(c, number(2)); })) {
        // The difference is compared exactly with 1.0: Rev 1 = 4 with Rev 2 = 5 passes, while 4
        // with 6 fails, and so does 5 with 4.
        if (r.test("Rev 2 - Rev 1", [&] { return numberValue(2) - numberValue(1) != 1.0; })) return true;
    } else if (r.test("Rev 3 filled", [&] { return !isEmptyText(c, number(3)); })) {
        // Rev 2 is empty but Rev 3 is filled, which leaves a gap in the numbering, so the table
        // fails without comparing any numbers.
        return true;
    }
    if (r.test("Rev 3 filled", [&] { return !isEmptyText(c, number(3)); }))
        if (r.test("Rev 3 - Rev 2", [&] { return numberValue(3) - numberValue(2) != 1.0; })) return true;
    return false;
}

}  // namespace

bool IsAcceptedMemberDesignation(const std::string& s) {
    // The empty case returns before front() and back() are read, since neither may be called on an
    // empty string.
    if (s.empty()) return true;
    if (!isAsciiLetterOrDigit(s.front()) || !isAsciiLetterOrDigit(s.back())) return false;
    return s.find_first_of(kForbiddenInDesignation) == std::string::npos;
}

void ProInf_InpVal(host::UserForm& page) {
    Validation p("InpVal", page);

    std::string designation;
    p.r.set("txtMemDes", designation, [&] { return Trim(CStr(p.own["txtMemDes"].value())); });
    if (p.r.test("txtMemDes", [&] { return !IsAcceptedMemberDesignation(designation); })) {
        FailRefocus(p, kMemberDesignationMessage, gMessageInformationOkCancel, "txtMemDes");
        return;
    }
    if (p.r.test("txtMemDes", [&] {
            // The limit applies to the result of SafeFileNameComponent, counted in bytes by
            // size(), not to the typed text.
            return shell::SafeFileNameComponent(designation).size() > shell::kMaxSafeDesignationBytes;
        })) {
        FailRefocus(p, kMemberDesignationLengthMessage, gMessageInformationOkCancel, "txtMemDes");
        return;
    }

    if (revisionTableFails(p.own)) {
        gErrorFlag = 1;
        gMessageStyle = CStr(gMessageInformation);
        gMessageText = Variant(kRevisionTableMessage);
    }
    // The message is shown through MsgAndFocusNext with the style stored in gMessageStyle;
    // designation failures have already returned through FailRefocus.
    if (gErrorFlag == 1) shell::MsgAndFocusNext(&page, gMessageText, Variant(gMessageStyle));
}

void ProInf_ChkAnyInp(host::UserForm& page) {
    Validation p("ChkAnyInp", page);
    PageControls& c = p.own;
    const bool nothing = p.r.test("any input", [&] {
        // A ticked Skip or row 1 counts as input even when every text box is empty.
        if (IsTrue(c["chkSki"].value()) || IsTrue(c["chkYesNo1"].value())) return false;
        for (const char* name : kProjectTexts)
            if (!isEmptyText(c, name)) return false;
        // Only row 1's five fields are read; the fields of rows 2 and 3 are not looked at.
        for (const char* stem : kRevisionFields)
            if (!isEmptyText(c, RevisionControl(stem, 1))) return false;
        return true;
    });
    if (nothing) {
        FailFocusNext(p, kNothingEnteredMessage, gMessageInformation);
        return;
    }
    shell::HideShowForm(0, shell::kDesignCodePage);
}

}  // namespace kb::forms::input
