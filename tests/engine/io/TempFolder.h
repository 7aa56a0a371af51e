#pragma once
// A fresh folder under /tmp for one test, removed afterwards; also made the private folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/Files.h"

namespace vt::test {

struct TempFolder {
    std::string path;
    TempFolder()
    {
        char pattern[] = "/tmp/vantor-test-XXXXXX";
        path = ::mkdtemp(pattern);
        Files::SetDataDir(path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

} // namespace vt::test
