// Tests never touch the player's own folders: each test program keeps its private folder and its
// settings and its scratch files under a temporary folder of its own, removed when it ends.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct TestHome {
    std::filesystem::path root;
    TestHome()
    {
        root = std::filesystem::temp_directory_path() / ("vantor-test-home-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "config");
        std::filesystem::create_directories(root / "tmp");
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        // Scratch folders too, so that the same test run twice at once (two checkouts on one
        // machine) never shares one.
        setenv("TMPDIR", (root / "tmp").c_str(), 1);
    }
    ~TestHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
} testHome;

} // namespace
