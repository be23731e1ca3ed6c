// The replacement-file writer the drawing, the PDF and the workbook save
// share: the target changes only by a complete new file, never half-way.
#include "core/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/error_of.h"
#include "fixtures/temp_folder.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ReplacementFile, ReplacesTheTargetOnlyWhenCommitted) {
    testfix::TempFolder dir;
    const std::string target = dir.write("P1.dxf", "earlier");
    {
        ReplacementFile file(target);
        EXPECT_EQ(fs::path(file.path()).parent_path(), fs::path(target).parent_path());
        EXPECT_EQ(fs::path(file.path()).extension(), ".dxf");
        file.write("new ");
        file.write("bytes");
        EXPECT_EQ(bytesOf(target), "earlier");
        EXPECT_EQ(namesIn(dir.path("")).size(), 2u);
        file.commit();
        EXPECT_EQ(file.path(), "");
    }
    EXPECT_EQ(bytesOf(target), "new bytes");
    EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"P1.dxf"});

    // Left uncommitted (or discarded), the new file goes and the target stays.
    {
        ReplacementFile file(target);
        file.write("half a drawing");
        file.finish();
    }
    {
        ReplacementFile file(target);
        file.discard();
        file.discard();
    }
    EXPECT_EQ(bytesOf(target), "new bytes");
    EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"P1.dxf"});
}

// A file written by someone handed the path (the host's PDF export) is
// flushed and put in place the same way; an empty one is refused when the
// caller says so.
TEST(ReplacementFile, TakesAFileWrittenByPathAndRefusesAnEmptyOne) {
    testfix::TempFolder dir;
    const std::string target = dir.path("P1.pdf");
    {
        ReplacementFile file(target);
        std::ofstream(file.path(), std::ios::binary) << "%PDF";
        file.commit("The PDF file was not written.");
    }
    EXPECT_EQ(bytesOf(target), "%PDF");
    try {
        ReplacementFile file(target);
        file.commit("The PDF file was not written.");
        ADD_FAILURE() << "committed";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::Application);
        EXPECT_EQ(e.description(), "The PDF file was not written.");
    }
    EXPECT_EQ(bytesOf(target), "%PDF");
    EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"P1.pdf"});
}

TEST(ReplacementFile, RaisesTheHostsNumbers) {
    testfix::TempFolder dir;
    EXPECT_EQ(testfix::errorOf([&] { ReplacementFile file(dir.path("missing/P1.dxf")); }), err::PathNotFound);
    // A folder in the target's place: the rename fails and the folder stays.
    fs::create_directory(dir.path("P2.dxf"));
    dir.write("P2.dxf/inside", "x");
    EXPECT_NE(testfix::errorOf([&] {
                  ReplacementFile file(dir.path("P2.dxf"));
                  file.write("bytes");
                  file.commit();
              }),
              0);
    EXPECT_TRUE(fs::is_directory(dir.path("P2.dxf")));
    EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"P2.dxf"});
    struct Case {
        int errnum;
        std::int32_t number;
    };
    for (const Case& c : {Case{ENOENT, err::PathNotFound}, Case{EACCES, err::PermissionDenied},
                          Case{EROFS, err::PermissionDenied}, Case{ENOSPC, err::PathFileAccess}}) {
        SCOPED_TRACE(c.errnum);
        EXPECT_EQ(FileErrorNumber(c.errnum), c.number);
    }
}

// The id of a process that has ended (and been reaped).
std::int64_t goneProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return 0;
    return child;
}

// A new file names its writer; the next writer of a target removes that
// target's new files whose writer is gone (a runner that died while
// writing), and nothing else: not those of living processes (another runner
// writing now), not another target's, not what merely looks alike.
TEST(ReplacementFile, NamesItsWriterAndRemovesOnlyTheOrphansOfItsTarget) {
    testfix::TempFolder dir;
    const std::string target = dir.write("P1.dxf", "earlier");
    {
        ReplacementFile file(target);
        const std::string name = fs::path(file.path()).filename().string();
        EXPECT_TRUE(std::regex_match(name, std::regex("\\.P1\\." + std::to_string(::getpid()) + "-[0-9a-z]{10}\\.dxf")))
            << name;
    }
    const std::int64_t gone = goneProcess();
    ASSERT_GT(gone, 0);
    EXPECT_TRUE(ProcessGone(gone));
    EXPECT_FALSE(ProcessGone(::getpid()));
    EXPECT_FALSE(ProcessGone(1));  // the first process, another user's or not
    const std::string dead = std::to_string(gone), mine = std::to_string(::getpid());
    const std::vector<std::string> orphans{
        ".P1." + dead + "-0123456789.dxf", ".P1." + dead + "-abcdefghij.dxf",
        ".P1." + dead + "-0123456789.dxf.Xy3kQ9",  // the zip library's file, written first
    };
    const std::vector<std::string> kept{
        ".P1." + mine + "-0123456789.dxf",   // this process's own, being written
        ".P1." + mine + "-0123456789.dxf.Xy3kQ9",
        ".P1.1-0123456789.dxf",              // a living process's
        ".P1.1-0123456789.dxf.Xy3kQ9",
        ".P1." + dead + "-0123456789.dxf.",  // a dot with nothing after it
        ".P1." + dead + "-0123456789.dxfX",
        ".P1." + dead + "-0123456789.pdf.Xy3kQ9",
        ".P2." + dead + "-0123456789.dxf",   // another target's
        ".P1." + dead + "-0123456789.pdf",   // another extension
        ".P1.0123456789.dxf",                // no writer named
        ".P1." + dead + "-01234.dxf",        // a tag of another length
        ".P1." + dead + "-0123456789X.dxf",  // nor of these characters
        ".x.P1." + dead + "-0123456789.dxf",
        "P1." + dead + "-0123456789.dxf",
    };
    for (const std::string& name : orphans) dir.write(name, "half a drawing");
    for (const std::string& name : kept) dir.write(name, "keep");
    fs::create_directory(dir.path(".P1." + dead + "-dddddddddd.dxf"));  // a folder, not a file
    {
        ReplacementFile file(target);
        file.write("new");
        file.commit();
    }
    std::vector<std::string> want = kept;
    want.push_back("P1.dxf");
    want.push_back(".P1." + dead + "-dddddddddd.dxf");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(namesIn(dir.path("")), want);
    EXPECT_EQ(bytesOf(target), "new");
}

// Written through a symbolic link, the file the link leads to is replaced
// (its new file made beside it, in its own folder) and the link stays.
TEST(ReplacementFile, ReplacesTheFileALinkLeadsTo) {
    testfix::TempFolder real, links;
    const std::string target = real.write("P1.dxf", "earlier");
    const std::string link = links.path("P1.dxf");
    fs::create_symlink(target, link);
    {
        ReplacementFile file(link);
        EXPECT_EQ(fs::path(file.path()).parent_path(), fs::path(target).parent_path());
        file.write("new");
        file.commit();
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(namesIn(real.path("")), std::vector<std::string>{"P1.dxf"});
}

}  // namespace
}  // namespace kb
