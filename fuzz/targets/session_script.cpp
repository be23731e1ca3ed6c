// The session-script reader: a script played against a session with no
// workbook open (the reader's checks come before any action reaches one).
#include "common.h"
#include "fuzz_target.h"
#include "mem/script.h"
#include "mem/session.h"
#include "mem/words.h"

KB_FUZZ_TARGET(session_script) {
    const std::string text = kb::fuzz::bytes(data, size);
    for (const std::string& line : kb::fuzz::lines(text)) {
        try {
            (void)kb::mem::splitWords(line);
        } catch (const kb::mem::WordError&) {
        }
    }
    kb::mem::Session session(kb::mem::ScriptedUser::Mode::Lenient);
    kb::mem::ScriptPlayer player(session);
    try {
        const int first = player.queueLeadingAnswers(text, "fuzz.kbs");
        player.play(text, "fuzz.kbs", first);
    } catch (const kb::mem::ScriptError&) {
    } catch (const kb::HostError&) {
    }
}
