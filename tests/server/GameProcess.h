#pragma once
// Whole programs in processes of their own for the race's tests: the server and games played by
// the driver, each with its output kept in a file that the test reads while it runs.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vt::test {

class ChildProcess {
public:
    ChildProcess(std::vector<std::string> args, std::string outputFile) : output(std::move(outputFile))
    {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&files);
    }
    ~ChildProcess() { Kill(SIGKILL); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running() const { return pid > 0 && !exited; }
    /// Sends the signal without waiting for the process to end.
    void Signal(int signal)
    {
        if (Running())
            kill(pid, signal);
    }
    /// Sends the signal and collects the process.
    void Kill(int signal)
    {
        if (!Running())
            return;
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        Collected(status);
    }
    /// The exit status once it has ended (128 + the signal for a killed one); -1 when it is still
    /// running after `seconds`.
    int Wait(double seconds)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Running()) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                Collected(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= until)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return exitStatus;
    }
    std::string Output() const
    {
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// Waits until the output holds the text `count` times; false when the process ends or the
    /// time runs out first.
    bool WaitForOutput(const std::string& text, double seconds, int count = 1)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (Count(Output(), text) >= count)
                return true;
            if (Wait(0) != -1 || std::chrono::steady_clock::now() >= until)
                return Count(Output(), text) >= count;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    /// The output's lines that begin with the text.
    std::vector<std::string> LinesStartingWith(const std::string& text) const
    {
        std::vector<std::string> out;
        std::istringstream in(Output());
        for (std::string line; std::getline(in, line);)
            if (line.rfind(text, 0) == 0)
                out.push_back(line);
        return out;
    }

    static int Count(const std::string& haystack, const std::string& needle)
    {
        int n = 0;
        for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
            ++n;
        return n;
    }

private:
    void Collected(int status)
    {
        exited = true;
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pid_t pid = 0;
    bool exited = false;
    int exitStatus = -1;
    std::string output;
};

} // namespace vt::test
