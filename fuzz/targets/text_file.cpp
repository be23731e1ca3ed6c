// The text-file reader: encoding detection and decoding, then the lines as
// a reader hands them out (the file is read from disk as an import reads it).
#include "common.h"
#include "files/textfile.h"
#include "fuzz_target.h"

KB_FUZZ_TARGET(text_file) {
    (void)kb::files::decodeText(kb::fuzz::bytes(data, size), "input");
    kb::fuzz::ScratchFile file(data, size, ".txt");
    kb::files::TextLimits limits;
    limits.maxLineBytes = 4096;
    (void)kb::files::readTextLines(file.path(), limits);
}
