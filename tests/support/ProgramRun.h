#pragma once
// Runs a program through the shell and keeps its exit status and what it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace hl::testing {

struct ProgramRun {
    int status;
    std::string out, err;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs `command` (quoted as the shell needs) with its output in files of `dir`.
inline ProgramRun runProgram(const TempDir& dir, const std::string& command) {
    const std::string out = dir.file("out.txt"), err = dir.file("err.txt");
    const int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

} // namespace hl::testing
