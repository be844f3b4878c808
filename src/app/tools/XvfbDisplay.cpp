/*
 * Runs an Xvfb process for the lifetime of one object. The constructor finds the program, spawns
 * it with a pipe as descriptor 3, waits for the display number on that pipe and then changes the
 * environment for the whole process, so it has to run before a window is opened. Failures don't
 * throw: they leave `installed_` false or a text in `problem_`. The destructor stops the child and
 * reaps it.
 */
#include "app/tools/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace hl::tools {

namespace {
// Looks in three fixed directories, not in PATH. An empty result means that no executable Xvfb was
// found.
std::string findXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::string path = std::string(dir) + "/Xvfb";
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}
} // namespace

XvfbDisplay::XvfbDisplay(const std::string& screen) {
    std::string xvfb = findXvfb();
    installed_ = !xvfb.empty();
    if (!installed_) return;

    // Xvfb picks a free display itself and writes its number to the pipe once it listens.
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = "pipe failed";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 3 has to match the "-displayfd" argument below.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // -noreset: by default the server resets when its last client leaves, and a window opened
    // while it does (the next run in the same test) finds no display.
    const char* argv[] = {xvfb.c_str(),   "-displayfd", "3",   "-screen",  "0",
                          screen.c_str(), "-nolisten",  "tcp", "-noreset", nullptr};
    int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end: only then does read() report the end of the pipe if
    // Xvfb exits early, instead of leaving the loop to run out its ten seconds.
    close(fds[1]);
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified, and the destructor would signal whatever it
        // held.
        pid_ = -1;
        close(fds[0]);
        problem_ = "cannot start Xvfb";
        return;
    }
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[16];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        // The number may arrive in pieces, so they are collected until the newline; "99\n" ends up
        // as ":99".
        number.append(buffer, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    // `pid_` stays set here, so a server that started but never answered is still stopped by the
    // destructor.
    if (number.empty()) {
        problem_ = "Xvfb did not report a display";
        return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
}

XvfbDisplay::~XvfbDisplay() {
    // kill() with 0 or -1 would signal a whole group of processes, so only a real child's pid gets
    // past this.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

} // namespace hl::tools
