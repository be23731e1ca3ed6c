// Every fuzz target replays its committed corpus (fuzz/corpus/<target>/):
// the seeds, and every input a fuzzing run once found a fault with.  Each
// must be read (or refused) without a crash; the sanitizer build checks
// the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "fuzz_target.h"

namespace kb::fuzz {
namespace {

namespace fs = std::filesystem;

fs::path corpusRoot() { return fs::path(KB_SOURCE_DIR) / "fuzz" / "corpus"; }

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& [name, f] : targets()) names.push_back(name);
    return names;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryInputIsReadOrRefused) {
    const fs::path dir = corpusRoot() / GetParam();
    ASSERT_TRUE(fs::is_directory(dir)) << "no corpus folder " << dir;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    ASSERT_FALSE(files.empty()) << "the corpus " << dir << " is empty";
    std::sort(files.begin(), files.end());
    const TargetFunction f = targets().at(GetParam());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NO_THROW(runTarget(f, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(targetNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

TEST(FuzzCorpusFolders, EachBelongsToATarget) {
    for (const auto& e : fs::directory_iterator(corpusRoot())) {
        if (e.is_directory()) {
            EXPECT_TRUE(targets().count(e.path().filename().string())) << e.path();
        }
    }
}

}  // namespace
}  // namespace kb::fuzz
