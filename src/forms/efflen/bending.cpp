/*
 * Reads the option groups named stem plus 1 to count on a page, with each read wrapped in a Resume
 * test so a failing control gives a result instead of stopping.
 */
#include "forms/efflen/bending.h"

#include <string>

namespace kb::forms {

bool OptionChosen(host::UserForm& page, const std::string& option) {
    return IsTrue(page.control(option).value());
}

bool AllOptionsFalse(Resume& r, host::UserForm& page, const std::string& stem, int count) {
    return r.test("Value = False", [&] {
        bool allFalse = true;
        // The read is placed before the && so every option is still read after one is found not to
        // be False.
        for (int i = 1; i <= count; ++i)
            allFalse = IsFalse(page.control(stem + std::to_string(i)).value()) && allFalse;
        return allFalse;
    });
}

int FirstOptionChosen(Resume& r, host::UserForm& page, const std::string& stem, int count) {
    for (int i = 1; i <= count; ++i)
        if (r.test("Value = True", [&] { return OptionChosen(page, stem + std::to_string(i)); })) return i;
    return 0;
}

}  // namespace kb::forms
