#pragma once
// Runs trials in copies of this process: each trial starts from the state the process has now, in
// a fork of its own, and sends back one plain result. The bot plays a candidate volley this way to
// see where it leaves the board, with nothing of it coming back into the game it plays.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <type_traits>
#include <vector>

namespace process_copies {

namespace detail {

// Reads a whole result; false when the copy ended before sending it.
inline bool ReadWhole(int fd, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, bytes + done, size - done);
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace detail

// `trial(index)` for every index below `count`, at most `parallel` copies at a time, the results in
// index order. A copy that could not start or died before sending its result gives `failed`.
template <class Result>
std::vector<Result> Run(int count, int parallel, const std::function<Result(int)>& trial, const Result& failed) {
    static_assert(std::is_trivially_copyable_v<Result>, "a result crosses a pipe as bytes");
    std::vector<Result> results(static_cast<std::size_t>(std::max(count, 0)), failed);
    // Buffered output would be written again by every copy that flushed it.
    std::fflush(stdout);
    std::fflush(stderr);
    struct Running {
        int index;
        pid_t pid;
        int fd;
    };
    std::vector<Running> running;
    const auto collect = [&](const Running& copy) {
        Result result = failed;
        if (detail::ReadWhole(copy.fd, &result, sizeof result)) results[static_cast<std::size_t>(copy.index)] = result;
        close(copy.fd);
        int status = 0;
        waitpid(copy.pid, &status, 0);
    };
    for (int index = 0; index < count; ++index) {
        if (static_cast<int>(running.size()) >= std::max(parallel, 1)) {
            collect(running.front());
            running.erase(running.begin());
        }
        int fds[2];
        if (pipe(fds) != 0) continue;
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            continue;
        }
        if (pid == 0) {
            close(fds[0]);
            const Result result = trial(index);
            const char* bytes = reinterpret_cast<const char*>(&result);
            std::size_t done = 0;
            while (done < sizeof result) {
                const ssize_t wrote = write(fds[1], bytes + done, sizeof result - done);
                if (wrote <= 0) break;
                done += static_cast<std::size_t>(wrote);
            }
            // Nothing of the copy's state is torn down: the original still owns it.
            _exit(0);
        }
        close(fds[1]);
        running.push_back({index, pid, fds[0]});
    }
    for (const Running& copy : running) collect(copy);
    return results;
}

}  // namespace process_copies
