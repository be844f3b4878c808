/*
 * Forks one child per plan, keeps at most the allowed number alive, and collects their results
 * over pipes. A child sends text lines, either a row or an error, and the closing of its end of
 * the pipe tells the parent that it is done. The parent loop fills free places, polls the pipes,
 * cuts the bytes into lines and reaps the children that finished. The first error stops new
 * starts, ends the children still running and is returned beside the rows gathered so far. Plans
 * and level data reach a child through the copy of memory that fork makes.
 */
#include "app/balance/BalanceFarm.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <ostream>
#include <tuple>

namespace hatchline::balance {
namespace {

constexpr int kBarWidth = 32;

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    size_t plan = 0;
    std::string pending; // bytes after the last full line
};

// A write may take only part of the text or be interrupted by a signal, so it goes on from `sent`
// until all is out.
bool writeAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

// In the child: play the plan, one line per row, "error,..." when it fails.
[[noreturn]] void runChild(const RunPlan& plan, const std::shared_ptr<const LevelData>& data, int fd) {
    int status = 0;
    try {
        playRun(plan, data, [fd](const LevelRow& row) {
            if (!writeAll(fd, "row," + csvLine(row) + "\n")) std::_Exit(3);
        });
    } catch (const std::exception& e) {
        std::string what = e.what();
        // A line break inside the message would end the line early and lose the rest of it to the
        // parent.
        std::replace(what.begin(), what.end(), '\n', ' ');
        writeAll(fd, "error," + what + "\n");
        status = 1;
    }
    ::close(fd);
    // _Exit skips static destructors and stdio flushing, which belong to the parent this process
    // was copied from.
    std::_Exit(status);
}

std::string planName(const RunPlan& plan) {
    return std::string(autoplay::profileName(plan.profile)) + " seed " + std::to_string(plan.seed);
}

void drawBar(std::ostream& out, size_t done, size_t total, double seconds) {
    // 50 of 200 levels fill 32 * 50 / 200 = 8 of the 32 places; with no levels at all the bar is
    // full.
    const int filled = total ? static_cast<int>(static_cast<double>(kBarWidth) * static_cast<double>(done) /
                                                static_cast<double>(total))
                             : kBarWidth;
    char line[160];
    std::snprintf(line, sizeof line, "\rbalance [%s%s] %zu/%zu levels, %.0f s",
                  std::string(static_cast<size_t>(filled), '#').c_str(),
                  std::string(static_cast<size_t>(kBarWidth - filled), '.').c_str(), done, total, seconds);
    out << line << std::flush;
}

} // namespace

FarmResult runFarm(const std::vector<RunPlan>& plans, std::shared_ptr<const LevelData> data, int jobs,
                   std::ostream& progress, bool tty) {
    FarmResult result;
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    size_t total = 0;
    for (const RunPlan& plan : plans)
        total += static_cast<size_t>(std::max(0, plan.lastLevel - plan.firstLevel + 1));

    std::vector<Worker> workers;
    size_t next = 0;
    jobs = std::max(1, jobs);
    progress.flush();
    std::fflush(nullptr); // a child must not write the parent's buffered output again
    // Starts plans[next] and records its worker. The parent closes its copy of the write end at
    // once: a copy left open, here or inherited by a later child, would keep the read end from
    // reporting the end of the run.
    auto startNext = [&]() -> bool {
        int fds[2];
        if (::pipe(fds) != 0) {
            result.error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return false;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            result.error = std::string("cannot start a run: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& w : workers)
                ::close(w.fd);
            runChild(plans[next], data, fds[1]);
        }
        ::close(fds[1]);
        workers.push_back(Worker{pid, fds[0], next, {}});
        ++next;
        ++result.processes;
        return true;
    };

    double lastDraw = -1;
    size_t tenths = 0;
    while (result.error.empty() && (next < plans.size() || !workers.empty())) {
        while (result.error.empty() && next < plans.size() && static_cast<int>(workers.size()) < jobs)
            if (!startNext()) break;
        if (workers.empty()) break;
        std::vector<pollfd> polls;
        for (const Worker& w : workers)
            polls.push_back(pollfd{w.fd, POLLIN, 0});
        // The 250 ms limit keeps the clock on the bar moving while no run has news. An interrupted
        // poll leaves revents at 0, so the pass below skips every worker.
        if (::poll(polls.data(), polls.size(), 250) < 0 && errno != EINTR) {
            result.error = std::string("poll failed: ") + std::strerror(errno);
            break;
        }
        // Backwards, because erasing worker i shifts only those after it, which are already
        // handled; polls[i] and workers[i] keep matching for the rest.
        for (size_t i = polls.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[i];
            char buffer[4096];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n > 0) {
                w.pending.append(buffer, static_cast<size_t>(n));
                size_t end;
                // One read can hold several lines or stop inside one; the unfinished tail waits in
                // `pending` for the next read.
                while ((end = w.pending.find('\n')) != std::string::npos) {
                    const std::string line = w.pending.substr(0, end);
                    w.pending.erase(0, end + 1);
                    if (line.rfind("row,", 0) == 0) {
                        if (std::optional<LevelRow> row = parseCsvLine(std::string_view(line).substr(4)))
                            result.rows.push_back(*row);
                        else if (result.error.empty())
                            result.error = planName(plans[w.plan]) + ": unreadable row '" + line + "'";
                    } else if (line.rfind("error,", 0) == 0 && result.error.empty()) {
                        result.error = planName(plans[w.plan]) + ": " + line.substr(6);
                    }
                }
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The run has closed its end: it is finished.
            ::close(w.fd);
            int status = 0;
            ::waitpid(w.pid, &status, 0);
            // An error line or an earlier failure tells more than the exit status, so it is kept.
            if (result.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                result.error = planName(plans[w.plan]) + ": the run stopped " +
                               (WIFSIGNALED(status) ? "on signal " + std::to_string(WTERMSIG(status))
                                                    : "with status " + std::to_string(WEXITSTATUS(status)));
            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Without a terminal, 13 of 40 rows give 130 / 40 = 3 tenths, printed if the last line
        // stood at 2 or less.
        if (tty && elapsed() - lastDraw >= 0.1) {
            drawBar(progress, result.rows.size(), total, elapsed());
            lastDraw = elapsed();
        } else if (!tty && total > 0 && result.rows.size() * 10 / total > tenths) {
            // A log gets a line at every tenth instead of a bar.
            tenths = result.rows.size() * 10 / total;
            progress << "balance: " << result.rows.size() << "/" << total << " levels, "
                     << static_cast<int>(elapsed()) << " s" << std::endl;
        }
    }
    // A failure stops the runs still going.
    for (Worker& w : workers) {
        ::kill(w.pid, SIGTERM);
        ::close(w.fd);
        ::waitpid(w.pid, nullptr, 0);
    }
    if (tty) {
        drawBar(progress, result.rows.size(), total, elapsed());
        progress << '\n';
    }
    // Rows arrive in whatever order the parallel runs deliver them; sorting makes their order
    // independent of that.
    std::sort(result.rows.begin(), result.rows.end(), [](const LevelRow& a, const LevelRow& b) {
        return std::tuple(a.level, static_cast<int>(a.profile), a.seed) <
               std::tuple(b.level, static_cast<int>(b.profile), b.seed);
    });
    result.wallSeconds = elapsed();
    return result;
}

} // namespace hatchline::balance
