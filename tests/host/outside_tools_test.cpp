// The outside programs and Python modules the tests and scripts call
// (fixtures/outside_tools.h) against what scripts/setup.sh installs: a
// fresh machine that ran only the set-up has every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/outside_tools.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using testfix::OutsideTool;
using testfix::OutsideTools;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The package names of the set-up's "packages=( ... )" list, comments left
// out.
std::set<std::string> setUpPackages() {
    std::set<std::string> packages;
    std::istringstream in(readText(fs::path(KB_SOURCE_DIR) / "scripts/setup.sh"));
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        if (!inList) {
            inList = line.rfind("packages=(", 0) == 0;
            continue;
        }
        line = line.substr(0, line.find('#'));
        if (line.find(')') != std::string::npos) break;
        std::istringstream words(line);
        for (std::string w; words >> w;) packages.insert(w);
    }
    return packages;
}

TEST(OutsideTools, TheSetUpInstallsTheirPackagesByName) {
    const std::set<std::string> packages = setUpPackages();
    ASSERT_FALSE(packages.empty()) << "no package list found in scripts/setup.sh";
    for (const OutsideTool& t : OutsideTools())
        EXPECT_TRUE(packages.count(t.package)) << t.name << ": its package " << t.package
                                               << " is not in the list of scripts/setup.sh";
}

// On a machine set up by scripts/setup.sh every one is there; a missing one
// is named here with its package, in one place.
TEST(OutsideTools, AllArePresent) {
    for (const OutsideTool& t : OutsideTools()) EXPECT_EQ(testfix::MissingOutsideTool(t.name), "");
}

// The modules a Python text imports, as far as lines (or "\n"-separated
// pieces of a C++ string, or a shell's -c '...') begin with an import.
std::set<std::string> importedModules(std::string text) {
    for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    for (std::size_t at = 0; (at = text.find("-c '", at)) != std::string::npos; at += 4) text.insert(at + 4, "\n");
    std::set<std::string> modules;
    auto identifier = [](const std::string& s, std::size_t from) {
        std::size_t end = from;
        while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '_')) ++end;
        return s.substr(from, end - from);
    };
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::size_t p = line.find_first_not_of(" \t");
        if (p == std::string::npos) continue;
        for (const char* prefix : {"R\"PY(", "R\"(", "\""})
            if (line.compare(p, std::string(prefix).size(), prefix) == 0) {
                p += std::string(prefix).size();
                break;
            }
        if (line.compare(p, 7, "import ") == 0) {
            // "import a, b.c as d", up to the end of the string it stands in;
            // a line of prose ("import it again.") is none.
            std::string rest = line.substr(p + 7);
            rest = rest.substr(0, rest.find_first_of("\"'\\)"));
            std::set<std::string> names;
            bool python = true;
            std::istringstream pieces(rest);
            for (std::string piece; python && std::getline(pieces, piece, ',');) {
                std::istringstream words(piece);
                std::vector<std::string> w;
                for (std::string x; words >> x;) w.push_back(x);
                const bool dotted = !w.empty() && std::all_of(w[0].begin(), w[0].end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
                });
                python = dotted && (w.size() == 1 || (w.size() == 3 && w[1] == "as"));
                if (python) names.insert(identifier(w[0], 0));
            }
            if (python) modules.insert(names.begin(), names.end());
        } else if (line.compare(p, 5, "from ") == 0 && line.find(" import", p) != std::string::npos) {
            modules.insert(identifier(line, p + 5));
        }
    }
    modules.erase("");
    return modules;
}

TEST(OutsideTools, EveryPythonModuleImportedIsListedOrStandard) {
    // The standard library's modules, which come with python3.
    const std::set<std::string> standard = {"sys", "os", "re", "json", "datetime", "zipfile", "collections",
                                            "math", "struct", "io", "pathlib", "itertools", "functools",
                                            "subprocess", "tempfile", "shutil", "textwrap", "decimal", "string", "html"};
    const std::set<std::string> found = importedModules(
        "import sys, re as r\nfrom openpyxl.styles import Font\n\"import json\\nfrom PIL import Image\\n\"\n"
        "x -c 'import ezdxf'\n// an import of nothing\n  \"import it again.\"\n");
    ASSERT_EQ(found, (std::set<std::string>{"sys", "re", "openpyxl", "json", "PIL", "ezdxf"}));

    std::size_t files = 0;
    for (const char* folder : {"tests", "scripts", "bench", "workbook"}) {
        const fs::path root = fs::path(KB_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".py" && ext != ".sh")) continue;
            if (e.path().filename() == "outside_tools_test.cpp") continue;
            ++files;
            for (const std::string& m : importedModules(readText(e.path()))) {
                if (standard.count(m)) continue;
                const OutsideTool* t = testfix::FindOutsideTool(m);
                EXPECT_TRUE(t != nullptr && t->kind == OutsideTool::Kind::PythonModule)
                    << e.path().string() << " imports the Python module " << m
                    << ", which is not in tests/fixtures/outside_tools.h with its Debian package";
            }
        }
    }
    EXPECT_GT(files, 0u);
}

}  // namespace
}  // namespace kb
