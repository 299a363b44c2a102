// The runner as a program: SIGTERM and SIGINT end it promptly with its output flushed,
// whether it waits on its script or plays a long wait.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

struct Child {
    pid_t pid = -1;
    int in = -1, out = -1, err = -1;
};

Child startRunner() {
    int in[2], out[2], err[2];
    Child c;
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return c;
    c.pid = ::fork();
    if (c.pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        ::execl(INKSUMS_PLAY_PROGRAM, INKSUMS_PLAY_PROGRAM, "--demo", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    c.in = in[1];
    c.out = out[0];
    c.err = err[0];
    return c;
}

std::string readLine(int fd) {
    std::string line;
    char ch;
    while (::read(fd, &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
}

std::string readAll(int fd) {
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    return text;
}

// The exit status, or -1 when the child is still running after the given time.
int waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

void send(int fd, const std::string& text) { ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size())); }

}  // namespace

TEST(RunnerSignals, StopWhileReadingTheScript) {
    Child c = startRunner();
    ASSERT_GT(c.pid, 0);
    send(c.in, "start\nstate\n");
    EXPECT_EQ(readLine(c.out).substr(0, 1), "{");  // started and waiting for the next line
    ::kill(c.pid, SIGTERM);
    EXPECT_EQ(waitFor(c.pid, std::chrono::seconds(20)), 128 + SIGTERM);
    EXPECT_NE(readAll(c.err).find("stopped by SIGTERM after line 2"), std::string::npos);
    ::close(c.in);
}

TEST(RunnerSignals, StopDuringALongWait) {
    Child c = startRunner();
    ASSERT_GT(c.pid, 0);
    send(c.in, "start\nstate\nwait 3600000\nstate\n");
    EXPECT_EQ(readLine(c.out).substr(0, 1), "{");
    ::kill(c.pid, SIGINT);
    EXPECT_EQ(waitFor(c.pid, std::chrono::seconds(20)), 128 + SIGINT);
    EXPECT_NE(readAll(c.err).find("stopped by SIGINT"), std::string::npos);
    EXPECT_EQ(readAll(c.out), "");  // the state after the wait never came
    ::close(c.in);
}
