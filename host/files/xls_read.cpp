/*
 * Reads the first worksheet of a legacy .xls workbook with the freexl library in a forked child
 * process and turns it into an in-memory workbook. The parent opens and checks the file, then
 * forks. The child keeps only the file (fd 3) and a pipe (fd 4), bounds its own core file,
 * processor time and address space, and streams a header and tagged cells through ChildWriter. The
 * parent parses that stream with ChildReader, enforcing the grid, cell-count and text bounds, and
 * turns date and time texts into serials with xlsDateSerial. A malformed stream gets the child
 * killed and reaped, a child that did not exit with 0 is reported as damaged, and every refusal is
 * an XlsReadError.
 */
#include "files/xls_read.h"

#include <fcntl.h>
#include <freexl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "mem/app.h"
#include "mem/book.h"

namespace kb::files {

namespace {

// ---- what the child hands over --------------------------------------------------------
// A header ("XLS1", status, 1904 flag, sheet name), then the cells, each a
// tag, row and column (0-based) and the value, then the end tag.  Native
// byte order: both ends are the same program.
constexpr char kMagic[4] = {'X', 'L', 'S', '1'};
// kText through kTime must stay consecutive: the parent maps them with kinds[tag - kText] after
// checking tag >= kText && tag <= kTime.
enum Tag : std::uint8_t { kEnd = 0, kNumber = 1, kText = 2, kDate = 3, kDateTime = 4, kTime = 5 };

// The child's own faults, beside the library's (negative) codes.
constexpr std::int32_t kPasswordProtected = 1;
constexpr std::int32_t kNoWorksheet = 2;
constexpr std::int32_t kBeyondFormat = 3;
// Also sent by childMain when childRead throws, for example when an allocation fails under the
// address-space limit.
constexpr std::int32_t kOutOfMemory = 4;

// The largest grid any legacy version can address.
constexpr unsigned kMaxRows = 65536;
// The child refuses dimensions above these; the parent refuses any row index at or above kMaxRows
// and any column index at or above kMaxColumns.
constexpr unsigned kMaxColumns = 256;

// Collects output and writes it once 64 KiB have gathered. After one failed write ok_ stays false,
// so every later flush reports failure too.
class ChildWriter {
public:
    explicit ChildWriter(int fd) : fd_(fd) { buf_.reserve(1 << 16); }
    void raw(const void* p, std::size_t n) {
        buf_.append(static_cast<const char*>(p), n);
        if (buf_.size() >= (1 << 16)) flush();
    }
    template <class T>
    void put(T v) {
        raw(&v, sizeof v);
    }
    // A 32-bit length, then the bytes with no terminator; a null text is sent as length 0, just
    // like an empty one.
    void text(const char* s) {
        const auto n = static_cast<std::uint32_t>(s ? std::strlen(s) : 0);
        put(n);
        if (n) raw(s, n);
    }
    // Retries on EINTR and after short writes. On any other error the rest of the buffer is
    // dropped, and the buffer is cleared either way.
    bool flush() {
        std::size_t off = 0;
        while (off < buf_.size()) {
            const ssize_t w = ::write(fd_, buf_.data() + off, buf_.size() - off);
            if (w < 0) {
                if (errno == EINTR) continue;
                ok_ = false;
                break;
            }
            off += static_cast<std::size_t>(w);
        }
        buf_.clear();
        return ok_;
    }

private:
    int fd_;
    std::string buf_;
    bool ok_ = true;
};

// Runs in the child: fd 3 is the workbook file, fd 4 the pipe to the parent.
// The library opens files by name; the descriptor's name pins the file that
// was checked, and the path serves only where that name is not available.
int childRead(const char* path) {
    ChildWriter out(4);
    const void* h = nullptr;
    const char* pinned = "/proc/self/fd/3";
    // /proc/self/fd/3 reopens exactly the file the parent opened and checked; the path is used
    // only where that name cannot be read.
    std::int32_t status = freexl_open(::access(pinned, R_OK) == 0 ? pinned : path, &h);
    unsigned info = 0;
    if (status == FREEXL_OK && freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        status = kPasswordProtected;
    if (status == FREEXL_OK && (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0))
        status = kNoWorksheet;
    std::uint8_t date1904 = 0;
    // When the date mode cannot be read, the 1900 system (0) is assumed.
    if (status == FREEXL_OK && freexl_get_info(h, FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK)
        date1904 = info == FREEXL_BIFF_DATEMODE_1904 ? 1 : 0;
    const char* name = nullptr;
    if (status == FREEXL_OK) status = freexl_get_worksheet_name(h, 0, &name);
    if (status == FREEXL_OK) status = freexl_select_active_worksheet(h, 0);
    unsigned rows = 0;
    unsigned short columns = 0;
    if (status == FREEXL_OK) status = freexl_worksheet_dimensions(h, &rows, &columns);
    // For example, a sheet claiming 70000 rows becomes kBeyondFormat, and none of its cells are
    // read.
    if (status == FREEXL_OK && (rows > kMaxRows || columns > kMaxColumns)) status = kBeyondFormat;

    // The header is always written, even for a fault, so the parent can name the reason. The sheet
    // name, the cells and the end tag follow only when the status is FREEXL_OK.
    out.raw(kMagic, sizeof kMagic);
    out.put(status);
    out.put(date1904);
    out.text(status == FREEXL_OK ? name : nullptr);
    if (status == FREEXL_OK) {
        for (unsigned r = 0; r < rows; ++r) {
            for (unsigned c = 0; c < columns; ++c) {
                FreeXL_CellValue v{};
                // Cells the library cannot read, and the other cell types such as blanks, are
                // skipped and not sent.
                if (freexl_get_cell_value(h, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) continue;
                std::uint8_t tag;
                switch (v.type) {
                    case FREEXL_CELL_INT:
                    case FREEXL_CELL_DOUBLE: tag = kNumber; break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT: tag = kText; break;
                    case FREEXL_CELL_DATE: tag = kDate; break;
                    case FREEXL_CELL_DATETIME: tag = kDateTime; break;
                    case FREEXL_CELL_TIME: tag = kTime; break;
                    default: continue;
                }
                out.put(tag);
                out.put(static_cast<std::uint32_t>(r));
                out.put(static_cast<std::uint32_t>(c));
                if (tag == kNumber) {
                    // Integer cells travel as doubles, so the parent sees a single number kind.
                    const double d = v.type == FREEXL_CELL_INT ? static_cast<double>(v.value.int_value)
                                                               : v.value.double_value;
                    out.put(d);
                } else {
                    out.text(v.value.text_value);
                }
            }
        }
        out.put(static_cast<std::uint8_t>(kEnd));
    }
    // A failed write to the pipe gives exit code 1, which the parent reports as a damaged file.
    const bool written = out.flush();
    if (h) freexl_close(h);
    return written ? 0 : 1;
}

[[noreturn]] void childMain(const char* path, int fileFd, int pipeFd, const XlsLimits& limits) {
    // Only the file (3) and the pipe (4) stay open.
    const int f = ::fcntl(fileFd, F_DUPFD_CLOEXEC, 10);
    const int p = ::fcntl(pipeFd, F_DUPFD_CLOEXEC, 10);
    if (f < 0 || p < 0 || ::dup2(f, 3) < 0 || ::dup2(p, 4) < 0) ::_exit(120);
    ::close_range(5, ~0U, 0);
    // Bounds: no core file, limited processor time, and an address space
    // limited to what the process maps already plus the allowance.
    struct rlimit lim {};
    lim.rlim_cur = lim.rlim_max = 0;
    ::setrlimit(RLIMIT_CORE, &lim);
    lim.rlim_cur = lim.rlim_max = limits.childCpuSeconds;
    ::setrlimit(RLIMIT_CPU, &lim);
    // The first field of statm is the program's size in pages. If it cannot be read, pages stays 0
    // and the limit is the allowance alone.
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    lim.rlim_cur = lim.rlim_max =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + limits.childAddressSpace;
    ::setrlimit(RLIMIT_AS, &lim);
    int rc;
    // Any exception is reported as an out-of-memory header, so the parent gives a reason instead
    // of a bare failure.
    try {
        rc = childRead(path);
    } catch (...) {
        ChildWriter out(4);
        out.raw(kMagic, sizeof kMagic);
        out.put(kOutOfMemory);
        out.put(static_cast<std::uint8_t>(0));
        out.text(nullptr);
        rc = out.flush() ? 0 : 1;
    }
    ::_exit(rc);
}

// ---- the parent's side ------------------------------------------------------------------
class ChildReader {
public:
    // Reads the pipe through a 64 KiB buffer and refills it only when it runs empty.
    explicit ChildReader(int fd) : fd_(fd) {}
    // False at the end of the data (or on a read failure) before n bytes.
    bool raw(void* p, std::size_t n) {
        auto* dst = static_cast<char*>(p);
        while (n > 0) {
            if (pos_ == len_) {
                ssize_t got;
                do got = ::read(fd_, buf_, sizeof buf_);
                while (got < 0 && errno == EINTR);
                // 0 is the end of the data: the child closed its end or ended.
                if (got <= 0) return false;
                pos_ = 0;
                len_ = static_cast<std::size_t>(got);
            }
            const std::size_t take = std::min(n, len_ - pos_);
            std::memcpy(dst, buf_ + pos_, take);
            dst += take;
            pos_ += take;
            n -= take;
        }
        return true;
    }
    template <class T>
    bool get(T& v) {
        return raw(&v, sizeof v);
    }
    // Consumes a byte, so it is only used once the end tag is read, to prove nothing follows it.
    bool atEnd() {
        char c;
        return !raw(&c, 1);
    }

private:
    int fd_;
    char buf_[1 << 16];
    std::size_t pos_ = 0, len_ = 0;
};

// Unknown codes, including any negative library code not listed, name the number in the message.
std::string statusMessage(std::int32_t status) {
    switch (status) {
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE: return "the file is not a legacy workbook (.xls).";
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "the file holds no workbook.";
        case FREEXL_INSUFFICIENT_MEMORY:
        case kOutOfMemory: return "the file needs more memory than a workbook of this kind may take.";
        case FREEXL_UNSUPPORTED_CHARSET:
        case FREEXL_INVALID_CHARACTER: return "the texts of the file use a character set that cannot be read.";
        case kPasswordProtected: return "the workbook is password-protected.";
        case kNoWorksheet:
        case FREEXL_BIFF_ILLEGAL_SHEET_INDEX: return "the workbook has no worksheet.";
        case kBeyondFormat: return "the first worksheet claims more rows or columns than the format allows.";
        default: return "the file is damaged (reader code " + std::to_string(status) + ").";
    }
}

// Closes on scope exit, so every throw below releases the file and the pipe's read end.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Turns the library's date and time texts into serials of the workbook's date system. used must
// cover the whole text, so trailing characters are refused. In the 1900 system, 1900-03-01 is 61
// days after 1899-12-30 and stays 61, while 1900-02-28 gives 60, is below 61 and becomes 59.
bool xlsDateSerial(const std::string& text, XlsCellKind kind, bool date1904, double& serial) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    const char* t = text.c_str();
    bool ok = false;
    switch (kind) {
        case XlsCellKind::Date: ok = std::sscanf(t, "%4d-%2d-%2d%n", &y, &mo, &d, &used) == 3; break;
        case XlsCellKind::DateTime:
            ok = std::sscanf(t, "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6;
            break;
        case XlsCellKind::Time: ok = std::sscanf(t, "%2d:%2d:%2d%n", &h, &mi, &s, &used) == 3; break;
        default: return false;
    }
    if (!ok || static_cast<std::size_t>(used) != text.size()) return false;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    double days = 0;
    if (kind != XlsCellKind::Time) {
        using namespace std::chrono;
        // year_month_day rejects this date, so it is mapped to serial 60 before that check.
        if (!date1904 && y == 1900 && mo == 2 && d == 29) {
            days = 60;  // the day the 1900 system counts although it never was
        } else {
            const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
            if (!ymd.ok()) return false;
            const auto n = sys_days{ymd}.time_since_epoch().count();  // days since 1970-01-01
            if (date1904) {
                // In the 1904 system 1904-01-01 is 0 and 1904-01-02 is 1.
                days = static_cast<double>(n - sys_days{1904y / January / 1}.time_since_epoch().count());
            } else {
                days = static_cast<double>(n - sys_days{1899y / December / 30}.time_since_epoch().count());
                if (days < 61) days -= 1;  // before March 1900 the 1900 system is one day behind
            }
        }
        // Dates before the system's day 0 are refused, and the caller keeps them as text.
        if (days < 0) return false;
    }
    // The time of day is a fraction of a day: 12:00:00 adds 0.5.
    serial = days + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

// The caller gets rows and columns 1-based, in the order the child sent them.
XlsSheet readFirstXlsWorksheet(const std::string& path, const XlsLimits& limits) {
    if (path.empty() || path.find('\0') != std::string::npos) throw XlsReadError("the file does not exist.");
    Fd file;
    // O_NONBLOCK keeps a pipe at the path from blocking the open; fstat then refuses anything that
    // is not a regular file.
    do file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (file.fd < 0 && errno == EINTR);
    if (file.fd < 0) {
        if (errno == EACCES || errno == EPERM) throw XlsReadError("permission denied.");
        throw XlsReadError("the file does not exist.");
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) throw XlsReadError("it is not a file.");
    if (static_cast<std::uint64_t>(st.st_size) > limits.maxFileBytes)
        throw XlsReadError("the file is larger than " + std::to_string(limits.maxFileBytes >> 20) + " MiB.");

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw XlsReadError("the reader cannot be started.");
    // Owned before the fork, so the read end is closed on any later throw.
    Fd readEnd{pipeFds[0]};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[1]);
        throw XlsReadError("the reader cannot be started.");
    }
    // childMain never returns; only the parent goes past here.
    if (pid == 0) childMain(path.c_str(), file.fd, pipeFds[1], limits);
    ::close(pipeFds[1]);

    // Whatever happens from here on, the child is stopped (when it has not
    // finished) and reaped.
    struct Child {
        pid_t pid;
        bool reaped = false;
        // Marks the child reaped even when waitpid fails for a reason other than EINTR, so the
        // destructor does not wait again.
        int reap() {
            int ws = 0;
            while (::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
            }
            reaped = true;
            return ws;
        }
        ~Child() {
            if (!reaped) {
                ::kill(pid, SIGKILL);
                reap();
            }
        }
    } child{pid};
    // Kills before reaping, so a child still reading or blocked on a full pipe does not keep the
    // parent waiting.
    auto damaged = [&](const std::string& why) -> XlsReadError {
        ::kill(pid, SIGKILL);
        child.reap();
        return XlsReadError(why);
    };
    const std::string broken = "the file is damaged (the reader failed on it).";

    XlsSheet sheet;
    ChildReader in(readEnd.fd);
    char magic[4];
    std::int32_t status = 0;
    std::uint8_t date1904 = 0;
    std::uint32_t nameLen = 0;
    // A name length above 4096 is refused before any memory is set aside for it.
    if (!in.raw(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !in.get(status) || !in.get(date1904) ||
        !in.get(nameLen) || nameLen > 4096)
        throw damaged(broken);
    sheet.name.resize(nameLen);
    if (nameLen && !in.raw(sheet.name.data(), nameLen)) throw damaged(broken);
    // The header, name included, is read in full before the status is checked; a fault header
    // carries a name length of 0.
    if (status != FREEXL_OK) throw damaged(statusMessage(status));
    sheet.date1904 = date1904 != 0;

    std::uint64_t textBytes = 0;
    for (;;) {
        std::uint8_t tag = 0;
        if (!in.get(tag)) throw damaged(broken);
        if (tag == kEnd) break;
        XlsCell cell;
        std::uint32_t r = 0, c = 0;
        // r and c are 0-based from the child; the cell stores them 1-based, so row 0 becomes 1.
        if (!in.get(r) || !in.get(c) || r >= kMaxRows || c >= kMaxColumns) throw damaged(broken);
        cell.row = r + 1;
        cell.column = c + 1;
        // Checked before the cell is added, so at most maxCells cells are kept.
        if (sheet.cells.size() >= limits.maxCells)
            throw damaged("the first worksheet has more than " + std::to_string(limits.maxCells) + " cells.");
        if (tag == kNumber) {
            cell.kind = XlsCellKind::Number;
            if (!in.get(cell.number)) throw damaged(broken);
        } else if (tag >= kText && tag <= kTime) {
            std::uint32_t n = 0;
            if (!in.get(n)) throw damaged(broken);
            // Date and time texts count towards the bound too; the 64-bit sum of 32-bit lengths
            // cannot overflow here.
            textBytes += n;
            if (textBytes > limits.maxTextBytes)
                throw damaged("the texts of the first worksheet exceed " + std::to_string(limits.maxTextBytes >> 20) +
                              " MiB.");
            cell.text.resize(n);
            if (n && !in.raw(cell.text.data(), n)) throw damaged(broken);
            static constexpr XlsCellKind kinds[] = {XlsCellKind::Text, XlsCellKind::Date, XlsCellKind::DateTime,
                                                    XlsCellKind::Time};
            // tag 2 is Text, 3 Date, 4 DateTime and 5 Time.
            cell.kind = kinds[tag - kText];
            if (cell.kind != XlsCellKind::Text) {
                double serial = 0;
                if (xlsDateSerial(cell.text, cell.kind, sheet.date1904, serial)) {
                    cell.number = serial;
                } else {
                    cell.kind = XlsCellKind::Text;  // keep what the library gave
                }
            }
        } else {
            throw damaged(broken);
        }
        sheet.cells.push_back(std::move(cell));
    }
    // Any byte after the end tag counts as damage.
    if (!in.atEnd()) throw damaged(broken);
    const int ws = child.reap();
    // A child that ended on a signal, for example after its processor-time limit, is not WIFEXITED
    // and is reported as damaged.
    if (!WIFEXITED(ws) || WEXITSTATUS(ws) != 0) throw XlsReadError(broken);
    return sheet;
}

// Builds a workbook with the one sheet; it can be read but never saved.
std::unique_ptr<mem::MemWorkbook> loadXlsWorkbook(mem::MemApplication& app, mem::EventBus& bus,
                                                   const std::string& path, bool readOnly,
                                                   const XlsLimits& limits) {
    XlsSheet data = readFirstXlsWorksheet(path, limits);
    // The normalised absolute path becomes the workbook's full name, and its last part becomes the
    // name.
    const std::filesystem::path full = std::filesystem::absolute(path).lexically_normal();
    auto wb = std::make_unique<mem::MemWorkbook>(app, bus, full.string(), full.filename().string());
    mem::MemSheet* sheet = nullptr;
    try {
        sheet = &wb->addSheet(data.name);
    } catch (const HostError&) {
        // A name the host would not accept (empty, too long, odd characters):
        // the sheet is reached by position anyway.
        sheet = &wb->addSheet("Sheet1");
    }
    auto dateFormat = [](const char* f) {
        mem::CellFormat fmt;
        fmt.numberFormat = f;
        return std::make_shared<const mem::CellFormat>(std::move(fmt));
    };
    const auto dateFmt = dateFormat("yyyy-mm-dd");
    const auto dateTimeFmt = dateFormat("yyyy-mm-dd hh:mm:ss");
    const auto timeFmt = dateFormat("hh:mm:ss");
    // Cells are keyed by 1-based row and column, as readFirstXlsWorksheet gives them.
    auto& cells = sheet->content().cells;
    for (XlsCell& c : data.cells) {
        mem::Cell cell;
        switch (c.kind) {
            case XlsCellKind::Number: cell.value = Variant(c.number); break;
            case XlsCellKind::Text:
                // Empty texts are not stored, so such cells stay blank.
                if (c.text.empty()) continue;
                cell.value = Variant(std::move(c.text));
                break;
            // Dates and times are stored as serial numbers; the shared format decides how they are
            // shown.
            case XlsCellKind::Date: cell.value = Variant(c.number), cell.format = dateFmt; break;
            case XlsCellKind::DateTime: cell.value = Variant(c.number), cell.format = dateTimeFmt; break;
            case XlsCellKind::Time: cell.value = Variant(c.number), cell.format = timeFmt; break;
        }
        cells[{static_cast<std::int32_t>(c.row), static_cast<std::int32_t>(c.column)}] = std::move(cell);
    }
    wb->setReadOnly(readOnly);
    const std::string name = wb->name();
    // The lambda keeps its own copy of the name and always raises, so any save is refused with
    // that name.
    wb->setSaver([name](mem::MemWorkbook&) {
        raise(err::Application, "", "'" + name + "' is a legacy workbook and cannot be saved.");
    });
    wb->setSaved(true);
    return wb;
}

void registerXlsLoader(mem::MemApplication& app) {
    // A refusal (XlsReadError) reaches the application, which reports the
    // file as one it cannot open, with the reason.
    app.setLoader(".xls", [](mem::MemApplication& a, mem::EventBus& bus, const std::string& path, bool readOnly) {
        // Uses the default XlsLimits.
        return loadXlsWorkbook(a, bus, path, readOnly);
    });
}

}  // namespace kb::files
