#pragma once
// Runs the real parvelo program as a user would: in a fresh working folder of its
// own, with the typed answers on standard input, the stand-in commands of
// tests/e2e/bin (clear, cls, gnuplot) first on PATH, standard output and standard
// error captured apart, and a time limit after which the program and everything it
// started is killed (a hang is a failure). A session may also run under a limit on
// the size of the files it writes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

// An AddressSanitizer build of the program brings an allocator of its own, which a
// preloaded one cannot replace and which aborts instead of throwing when it runs out,
// and it reserves terabytes of address space, so no bound on that can be set for it.
#if defined(__SANITIZE_ADDRESS__)
#define E2E_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define E2E_ADDRESS_SANITIZER 1
#endif
#endif

namespace e2e {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Files and lines

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    out << bytes;
}

// The lines of a text, each without its LF; a last line without LF counts too.
inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::size_t count_lines(const std::string& text) { return split_lines(text).size(); }

// A line as a reader sees it in a failure message: TAB, CR and other control
// bytes written as escapes, UTF-8 left as it is.
inline std::string visible(const std::string& line) {
    std::string shown;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return "\"" + shown + "\"";
}

// Equal texts, or the first line where they part (line numbers from 1).
inline ::testing::AssertionResult same_text(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    const std::vector<std::string> want = split_lines(expected);
    const std::vector<std::string> got = split_lines(actual);
    std::size_t n = 0;
    while (n < want.size() && n < got.size() && want[n] == got[n]) ++n;
    auto message = ::testing::AssertionFailure();
    message << "texts differ first at line " << n + 1 << " (expected " << want.size()
            << " lines, got " << got.size() << ")\n";
    message << "  expected: " << (n < want.size() ? visible(want[n]) : std::string("<end of text>"))
            << "\n";
    message << "  actual:   " << (n < got.size() ? visible(got[n]) : std::string("<end of text>"));
    if (n < want.size() && n < got.size() && want.size() == got.size() && n + 1 == want.size())
        message << "\n  (the last line differs; one of the texts may lack its final line end)";
    return message;
}

// Compares with a golden file of tests/e2e/golden. With E2E_UPDATE_GOLDEN=1 in the
// environment of the test the golden file is written instead, to be read against
// the expected layout before it is committed.
inline ::testing::AssertionResult matches_golden(const std::string& actual, const std::string& name) {
    const fs::path path = fs::path(E2E_GOLDEN_DIR) / name;
    const char* update = std::getenv("E2E_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        write_file(path, actual);
        return ::testing::AssertionSuccess() << "golden " << name << " written";
    }
    if (!fs::exists(path)) return ::testing::AssertionFailure() << "no golden file " << path;
    ::testing::AssertionResult same = same_text(read_file(path), actual);
    if (!same) return ::testing::AssertionFailure() << "golden " << name << ": " << same.message();
    return same;
}

// The local calendar date as CCYYMMDD.
inline std::string today_ccyymmdd() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[48];
    std::snprintf(date, sizeof date, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return date;
}

// ---------------------------------------------------------------------------
// The working folder of one session

// The user id of an unprivileged user for sessions that must not run as root.
inline constexpr uid_t nobody_id = 65534;

class WorkFolder {
public:
    WorkFolder() {
        std::string templ = (fs::temp_directory_path() / "parvelo-e2e-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = templ;
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        work_ = root_ / "work";
        fs::create_directory(work_);
        // The stand-ins are copied beside the folder so that every user may run them.
        bin_ = root_ / "bin";
        fs::create_directory(bin_);
        for (const auto& entry : fs::directory_iterator(E2E_BIN_DIR)) {
            fs::copy_file(entry.path(), bin_ / entry.path().filename());
            fs::permissions(bin_ / entry.path().filename(),
                            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
        }
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const fs::path& path() const { return work_; }
    const fs::path& root() const { return root_; }
    const fs::path& bin() const { return bin_; }
    fs::path file(const std::string& name) const { return work_ / name; }
    bool exists(const std::string& name) const { return fs::exists(fs::symlink_status(file(name))); }
    std::string read(const std::string& name) const { return read_file(file(name)); }
    void write(const std::string& name, const std::string& bytes) const { write_file(file(name), bytes); }

    // The lines of commands.log: one per command that the program ran.
    std::vector<std::string> commands() const {
        return exists("commands.log") ? split_lines(read("commands.log")) : std::vector<std::string>{};
    }

    // Hands the working folder to the unprivileged user, who then owns it.
    void hand_to_unprivileged() const {
        if (chown(work_.c_str(), nobody_id, nobody_id) != 0)
            throw std::runtime_error("chown of the working folder failed");
    }

private:
    fs::path root_;
    fs::path work_;
    fs::path bin_;
};

// ---------------------------------------------------------------------------
// Running the program

struct Options {
    std::string input{};                                      // the typed lines
    std::vector<std::pair<std::string, std::string>> env{};  // added to the environment
    bool merge_stderr = false;      // standard error into the same pipe as standard output
    bool unprivileged = false;      // run as the unprivileged user (see unprivileged_prefix)
    int timeout_seconds = 60;
    // The largest file size in bytes that the program may write up to, or -1 for
    // none, as a shell's `ulimit -f` sets it. The program starts with the signal of
    // the limit (SIGXFSZ) at its default action, as every other signal.
    long long file_size_limit = -1;
    // The largest address space in bytes that the program may take, or -1 for none.
    long long address_space_limit = -1;
    // When set, standard input is a pipe into which this writes, from a thread of the
    // test, while the program runs; `input` is then not used. It gets the write end
    // of the pipe and returns the number of bytes that the program took. The test
    // must ignore SIGPIPE, so that a write after the program ended fails instead.
    std::function<std::size_t(int fd)> typist{};
    // When set, standard output goes into this file (created or emptied; a device
    // such as /dev/full as it is) instead of the pipe that `Result::out` collects.
    std::string stdout_file{};
    // Files of the working folder that the program finds on a read-only file system:
    // each is mounted read-only over itself in a mount namespace of the program's own
    // (see read_only_mounts_possible).
    std::vector<std::string> read_only_files{};
};

// Options with the typed lines and every other setting at its default.
inline Options typing(std::string input) {
    Options options;
    options.input = std::move(input);
    return options;
}

struct Result {
    std::string out;         // standard output (everything, with merge_stderr)
    std::string err;         // standard error
    int status = -1;         // exit status, -1 when killed by a signal
    int signal = 0;          // the signal that ended it, 0 when it exited
    bool timed_out = false;  // killed after the time limit
    long max_rss_kb = 0;     // the program's peak resident size
    std::size_t typed = 0;   // with a typist: the bytes of input that the program took
};

inline std::ostream& operator<<(std::ostream& os, const Result& r) {
    return os << "status " << r.status << ", signal " << r.signal
              << (r.timed_out ? ", timed out" : "") << ", stderr " << visible(r.err);
}

namespace detail {

inline bool runs(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) != pid) return false;
    return WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
}

}  // namespace detail

// The command line prefix that runs a program as the unprivileged user, or nothing
// when it is not possible here (the reason in `why`). A user who is not root needs
// no prefix: such a user may not write a read-only file either.
inline std::optional<std::vector<std::string>> unprivileged_prefix(std::string& why) {
    if (geteuid() != 0) return std::vector<std::string>{};
    const std::string id = std::to_string(nobody_id);
    std::vector<std::vector<std::string>> candidates;
    for (const char* setpriv : {"/usr/bin/setpriv", "/bin/setpriv"})
        if (access(setpriv, X_OK) == 0)
            candidates.push_back({setpriv, "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
    for (const char* runuser : {"/usr/sbin/runuser", "/sbin/runuser", "/usr/bin/runuser"})
        if (access(runuser, X_OK) == 0) candidates.push_back({runuser, "-u", "nobody", "--"});
    for (const auto& prefix : candidates) {
        std::vector<std::string> probe = prefix;
        probe.push_back("/bin/true");
        if (access("/bin/true", X_OK) == 0 && detail::runs(probe)) return prefix;
    }
    why = candidates.empty() ? "neither setpriv nor runuser is installed"
                             : "setpriv and runuser cannot change to the unprivileged user here";
    return std::nullopt;
}

// What a child needs to find files on a read-only file system, put together before
// the fork (the child of a process with threads obtains no memory): the files, and
// the maps of a user namespace for a user who is not root.
struct ReadOnlyMounts {
    std::vector<std::string> files;
    bool own_user_namespace = geteuid() != 0;
    std::string uid_map = "0 " + std::to_string(geteuid()) + " 1";
    std::string gid_map = "0 " + std::to_string(getegid()) + " 1";
};

// In a child process about to run the program: a mount namespace of its own (with a
// user namespace of its own too when it is not root), in which each file is mounted
// over itself read-only, so that the program meets a read-only file system there and
// nowhere else. False when the system does not allow it.
inline bool mount_read_only_in_own_namespace(const ReadOnlyMounts& m) {
    if (!m.own_user_namespace) {
        if (unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        const auto put = [](const char* path, const std::string& text) {
            const int fd = open(path, O_WRONLY);
            if (fd < 0) return false;
            const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            close(fd);
            return ok;
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", m.uid_map) ||
            !put("/proc/self/gid_map", m.gid_map))
            return false;
    }
    // Nothing mounted here reaches the namespace the test runs in.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    for (const std::string& f : m.files) {
        if (mount(f.c_str(), f.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        if (mount(nullptr, f.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) return false;
    }
    return true;
}

// Whether a session can find files on a read-only file system here (the reason in
// `why` when not): a child tries it on a file of its own and checks that the file
// then refuses a write with EROFS.
inline bool read_only_mounts_possible(std::string& why) {
    std::string templ = (fs::temp_directory_path() / "parvelo-e2e-ro-XXXXXX").string();
    const int fd = mkstemp(templ.data());
    if (fd < 0) {
        why = "mkstemp failed";
        return false;
    }
    close(fd);
    ReadOnlyMounts probe;
    probe.files = {templ};
    const pid_t pid = fork();
    if (pid < 0) {
        fs::remove(templ);
        why = "fork failed";
        return false;
    }
    if (pid == 0) {
        if (!mount_read_only_in_own_namespace(probe)) _exit(1);
        const int w = open(templ.c_str(), O_WRONLY);
        _exit(w < 0 && errno == EROFS ? 0 : 2);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    fs::remove(templ);
    const int code = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    if (code == 1) why = "a private mount namespace with a read-only bind mount is not allowed here";
    if (code == 2) why = "a read-only bind mount did not refuse a write with EROFS";
    if (code == -1) why = "the probe of a read-only bind mount ended by a signal";
    return code == 0;
}

// Runs the program in the working folder. Throws when the session cannot be set up.
inline Result run_parvelo(const WorkFolder& folder, const Options& options) {
    std::vector<std::string> argv;
    std::string exe = PARVELO_EXE;
    if (options.unprivileged) {
        std::string why;
        const auto prefix = unprivileged_prefix(why);
        if (!prefix) throw std::runtime_error(why);
        argv = *prefix;
        // A copy beside the folder, which every user may run.
        const fs::path copy = folder.root() / "parvelo";
        if (!fs::exists(copy)) fs::copy_file(exe, copy);
        fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        exe = copy.string();
    }
    argv.push_back(exe);

    // Environment: the caller's, with the stand-ins first on PATH, no preload of its
    // own, then the session's additions; a PATH among them takes the place of that
    // PATH.
    std::vector<std::string> env;
    std::string path = folder.bin().string();
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("PATH=", 0) == 0) {
            path += ":" + entry.substr(5);
            continue;
        }
        if (entry.rfind("LD_PRELOAD=", 0) == 0) continue;
        bool replaced = false;
        for (const auto& [name, value] : options.env)
            if (entry.rfind(name + "=", 0) == 0) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    if (path == folder.bin().string()) path += ":/usr/local/bin:/usr/bin:/bin";
    bool own_path = false;
    for (const auto& [name, value] : options.env) own_path = own_path || name == "PATH";
    if (!own_path) env.push_back("PATH=" + path);
    for (const auto& [name, value] : options.env) env.push_back(name + "=" + value);

    const fs::path input_path = folder.root() / "stdin.txt";
    if (!options.typist) write_file(input_path, options.input);

    int in_pipe[2] = {-1, -1};
    int out_pipe[2];
    int err_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0 ||
        (options.typist && pipe2(in_pipe, O_CLOEXEC) != 0))
        throw std::runtime_error("pipe failed");

    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    ReadOnlyMounts read_only;
    for (const std::string& name : options.read_only_files) read_only.files.push_back(folder.file(name).string());

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Every signal at its default action and none blocked, as a user's shell
        // starts a program: an ignore of this process (SIGPIPE for the typists)
        // would outlast the exec.
        for (int s = 1; s < NSIG; ++s)
            if (s != SIGKILL && s != SIGSTOP) signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // The program and everything it starts form one process group, killed as one.
        setpgid(0, 0);
        const int in = options.typist ? in_pipe[0] : open(input_path.c_str(), O_RDONLY);
        if (in < 0) _exit(126);
        dup2(in, 0);
        if (options.stdout_file.empty()) {
            dup2(out_pipe[1], 1);
        } else {
            const int out = open(options.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0) _exit(126);
            dup2(out, 1);
            close(out);
        }
        dup2(options.merge_stderr ? out_pipe[1] : err_pipe[1], 2);
        if (chdir(folder.path().c_str()) != 0) _exit(126);
        if (!read_only.files.empty() && !mount_read_only_in_own_namespace(read_only)) _exit(125);
        if (options.file_size_limit >= 0) {
            const auto limit = static_cast<rlim_t>(options.file_size_limit);
            const rlimit size{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
        }
        if (options.address_space_limit >= 0) {
            const auto limit = static_cast<rlim_t>(options.address_space_limit);
            const rlimit space{limit, limit};
            if (setrlimit(RLIMIT_AS, &space) != 0) _exit(126);
        }
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    setpgid(pid, pid);
    close(out_pipe[1]);
    close(err_pipe[1]);

    Result result;
    std::thread typist;
    if (options.typist) {
        close(in_pipe[0]);
        typist = std::thread([&result, &options, fd = in_pipe[1]] {
            result.typed = options.typist(fd);
            close(fd);
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
    bool killed = false;
    auto kill_all = [&] {
        if (!killed) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            killed = true;
            result.timed_out = true;
        }
    };
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_pipes = 2;
    while (open_pipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill_all();
            break;
        }
        const int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);

    int wstatus = 0;
    rusage usage{};
    while (true) {
        const pid_t done = wait4(pid, &wstatus, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) kill_all();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The program has ended, so the pipe has no reader and the typist has stopped.
    if (typist.joinable()) typist.join();
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    result.max_rss_kb = usage.ru_maxrss;
    return result;
}

// The answers of a session, one per line.
inline std::string lines(std::initializer_list<const char*> answers) {
    std::string typed;
    for (const char* a : answers) {
        typed += a;
        typed += '\n';
    }
    return typed;
}

}  // namespace e2e
