// Tests never touch the player's own folders: each test program keeps its private folder and its
// settings and its scratch files under a temporary folder of its own, removed when it ends.
// A test program that crashes prints where, before it dies (the sanitizers print their own).
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <execinfo.h>
#include <unistd.h>

namespace {

#if !defined(__SANITIZE_ADDRESS__)
void PrintWhereAndDie(int sig)
{
    const char title[] = "\n*** the test program crashed; its stack:\n";
    (void)!write(STDERR_FILENO, title, sizeof title - 1);
    void* frames[64];
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

struct CrashTrace {
    CrashTrace()
    {
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(sig, PrintWhereAndDie);
    }
} crashTrace;
#endif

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
