// The legacy .xls reader (the library runs in a child process; the parent
// reads what the child hands over).
#include "common.h"
#include "files/xls_read.h"
#include "fuzz_target.h"

KB_FUZZ_TARGET(xls) {
    kb::fuzz::ScratchFile file(data, size, ".xls");
    kb::files::XlsLimits limits;
    limits.childCpuSeconds = 5;
    const kb::files::XlsSheet sheet = kb::files::readFirstXlsWorksheet(file.path(), limits);
    (void)sheet.cells.size();
}
