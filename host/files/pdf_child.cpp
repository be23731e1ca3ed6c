// The PDF renderer's own process (see pdf_render.h).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "core/error.h"
#include "files/pdf_render.h"

namespace kb::files {

namespace {

// The most of a failure's description the parent takes.
constexpr std::size_t kMaxDescription = 4096;

// Runs a PDF-rendering callable in a forked child process held to CPU, address-space and core-dump
// limits, and turns how that child ended into a HostError in the parent. renderPdfInChild makes a
// close-on-exec pipe, flushes stdio and forks; the child runs childMain, which writes at most one
// failure description to its end of the pipe and leaves with _exit. The parent reads that
// description, capped at kMaxDescription, until the pipe closes, then reaps the child by polling,
// all under one deadline taken from waitSeconds. The local Child guard kills and reaps the child
// on any early exit, including the exceptions raised here. A description outranks the exit status;
// an exit status of 0 with no description is the only success. The pdfRenderer* helpers build the
// messages for a signal, a non-zero exit and a timeout.
[[noreturn]] void renderFailed(const std::string& description) { raise(err::Application, "", description); }

// Retries after EINTR and continues after short writes. Any other error or a zero-byte write ends
// the loop without a word, because the child has no other channel to report on.
void writeAll(int fd, const std::string& text) {
    std::size_t off = 0;
    while (off < text.size()) {
        const ssize_t w = ::write(fd, text.data() + off, text.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        off += static_cast<std::size_t>(w);
    }
}

// Runs in the child: bounds itself, renders, reports, and leaves without
// running the parent's exit handlers or flushing its buffers.
[[noreturn]] void childMain(const PdfRenderer& render, const PdfRenderLimits& limits, int reportFd,
                            pid_t parent) {
    // The child goes with the parent (a runner killed while it renders).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal only covers a parent that dies after the prctl. If the parent is already
    // gone, getppid no longer matches the pid taken before fork, so the child stops here instead
    // of rendering for nobody.
    if (::getppid() != parent) ::_exit(121);
    // A core limit of 0 keeps a crash during rendering from writing a core file.
    struct rlimit lim {};
    lim.rlim_cur = lim.rlim_max = 0;
    ::setrlimit(RLIMIT_CORE, &lim);
    // Sets the soft and hard limits to the same value. A finite hard limit below the request wins,
    // since an unprivileged process cannot raise it: a hard limit of 60 and a request of 120 give
    // 60. If getrlimit fails, the limit is left as it was.
    auto lower = [](int resource, rlim_t value) {
        struct rlimit now {};
        if (::getrlimit(resource, &now) != 0) return;
        if (now.rlim_max != RLIM_INFINITY && now.rlim_max < value) value = now.rlim_max;
        struct rlimit next {};
        next.rlim_cur = next.rlim_max = value;
        ::setrlimit(resource, &next);
    };
    // Past the CPU limit the kernel signals the child, and the parent reports that through
    // pdfRendererSignalled.
    lower(RLIMIT_CPU, limits.childCpuSeconds);
    // The first field of /proc/self/statm is the process's total size in pages. The address-space
    // cap is that size plus childAddressSpace, so the allowance comes on top of what the forked
    // image already maps. If the read fails, pages stays 0 and the cap is the allowance alone.
    unsigned long long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    lower(RLIMIT_AS, static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                         static_cast<rlim_t>(limits.childAddressSpace));

    // Each catch writes one description and sets status 1. The parent raises any description it
    // receives, so the wording written here is the one the caller sees.
    int status = 0;
    try {
        render();
    } catch (const HostError& e) {
        writeAll(reportFd, e.description().empty() ? "The PDF renderer failed." : e.description());
        status = 1;
    } catch (const std::bad_alloc&) {
        writeAll(reportFd, "The PDF renderer ran out of memory.");
        status = 1;
    } catch (const std::exception& e) {
        writeAll(reportFd, std::string("The PDF renderer failed: ") + e.what());
        status = 1;
    } catch (...) {
        writeAll(reportFd, "The PDF renderer failed.");
        status = 1;
    }
    ::_exit(status);
}

}  // namespace

// sigdescr_np gives nullptr for a number it does not know, and then the message carries only the
// number, as "(signal 64)".
std::string pdfRendererSignalled(int signal) {
    const char* name = ::sigdescr_np(signal);
    return "The PDF renderer stopped unexpectedly (signal " + std::to_string(signal) +
           (name != nullptr ? std::string(": ") + name : std::string()) + ").";
}

std::string pdfRendererFailed(int exitStatus) {
    return "The PDF renderer failed (exit status " + std::to_string(exitStatus) + ").";
}

// Picks the singular for 1: "within 1 second.", but "within 5 seconds.".
std::string pdfRendererTimedOut(unsigned seconds) {
    return "The PDF renderer did not finish within " + std::to_string(seconds) +
           (seconds == 1 ? " second." : " seconds.");
}

void renderPdfInChild(const PdfRenderer& render, const PdfRenderLimits& limits) {
    using Clock = std::chrono::steady_clock;
    // The deadline is taken before fork, so starting, reading and reaping together stay within
    // waitSeconds.
    const auto deadline = Clock::now() + std::chrono::seconds(limits.waitSeconds);
    int fds[2];
    // O_CLOEXEC keeps the pipe ends out of any program a thread of this process starts with exec
    // during the render.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        renderFailed(std::string("The PDF renderer could not be started: ") + std::strerror(errno) + ".");
    // Recorded before fork so the child can tell whether its parent is still this process.
    const pid_t parent = ::getpid();
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid < 0) {
        // errno is saved because the close calls that follow may overwrite it before strerror
        // reads it.
        const int e = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        renderFailed(std::string("The PDF renderer could not be started: ") + std::strerror(e) + ".");
    }
    // The child closes the read end and never returns from childMain.
    if (pid == 0) {
        ::close(fds[0]);
        childMain(render, limits, fds[1], parent);
    }
    ::close(fds[1]);

    // Whatever happens from here on, the child is stopped (when it has not
    // finished) and reaped.
    struct Child {
        // The parent closes its copy of the write end just above, so the read end reaches
        // end-of-file once the child's end closes.
        pid_t pid;
        int readFd;
        bool reaped = false;
        bool known = true;  // false: the status could not be learned
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs. An error other than EINTR also
        // counts as reaped, with known cleared, so neither the destructor nor kill waits on a pid
        // that cannot be waited for.
        bool tryReap() {
            pid_t got;
            do got = ::waitpid(pid, &status, WNOHANG);
            while (got < 0 && errno == EINTR);
            if (got < 0) known = false;
            if (got == pid || got < 0) reaped = true;
            return reaped;
        }
        // Sends SIGKILL and then waits, blocking, retrying after EINTR. It marks the child reaped
        // even if the wait failed.
        void kill() {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            reaped = true;
        }
        // Runs when renderFailed throws as well, so an unfinished child is killed and reaped and
        // the read end is closed on every way out.
        ~Child() {
            if (!reaped) kill();
            ::close(readFd);
        }
    } child{pid, fds[0]};

    // Caps each poll at 1000 ms so the loop checks the deadline at least once a second. With 2500
    // ms left, poll waits 1000; once the deadline has passed, it returns at once.
    auto remainingMs = [&]() -> int {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1000));
    };
    // Kills the child before raising, so the destructor finds it reaped and only closes the read
    // end.
    auto timedOut = [&]() {
        child.kill();
        renderFailed(pdfRendererTimedOut(limits.waitSeconds));
    };

    // The failure's description, until the child closes its end (at its exit).
    std::string description;
    for (bool open = true; open;) {
        if (Clock::now() >= deadline) timedOut();
        struct pollfd p {
            child.readFd, POLLIN, 0
        };
        // A poll timeout (0) or EINTR goes back round to the deadline check. Any other poll error
        // leaves the loop and goes on to reaping.
        const int ready = ::poll(&p, 1, remainingMs());
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char buf[1024];
        const ssize_t got = ::read(child.readFd, buf, sizeof buf);
        // A read error other than EINTR or EAGAIN is treated like end-of-file.
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            open = false;
        } else if (description.size() < kMaxDescription) {
            const auto n = static_cast<std::size_t>(got);
            description.append(buf, std::min(n, kMaxDescription - description.size()));
        }
    }
    // The end closed: the child is leaving (or handed its end on and lives,
    // which the deadline settles).
    while (!child.tryReap()) {
        if (Clock::now() >= deadline) timedOut();
        ::usleep(2000);
    }

    const int ws = child.status;
    // Checked in this order: a description, then an unknown status, then success, a signal, and
    // any other end. The last reports the exit code, or -1 when the status shows neither an exit
    // nor a signal.
    if (!description.empty()) renderFailed(description);
    if (!child.known) renderFailed("The PDF renderer's end could not be learned.");
    if (WIFEXITED(ws) && WEXITSTATUS(ws) == 0) return;
    if (WIFSIGNALED(ws)) renderFailed(pdfRendererSignalled(WTERMSIG(ws)));
    renderFailed(pdfRendererFailed(WIFEXITED(ws) ? WEXITSTATUS(ws) : -1));
}

}  // namespace kb::files
