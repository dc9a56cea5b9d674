/*
 * Exercises the hand-over of file paths from a second running copy to the first over a Unix
 * socket. A server started on a socket file passes each path it takes to a handler on its own
 * thread, and the client reports how many were delivered and what went wrong. Besides the real
 * client, raw sockets and forked children play peers that stay silent, die, send bad messages or
 * hold connections. Many checks are about time, so the short limits set in the options and the
 * bounds asserted afterwards have to be changed together.
 */
#include "platform/hand_over.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/instance_lock.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Options for a quick client: no first wait, short retries and reply time-out.
platform::HandOverClientOptions QuickClient() {
    platform::HandOverClientOptions options;
    options.firstWait = 0ms;
    options.retryInterval = 20ms;
    // 25 tries at 20 ms apart give the client about half a second to find a server.
    options.connectAttempts = 25;
    options.replyTimeout = 2000ms;
    return options;
}

// The paths a server received, safe to read from the test's thread.
class Received {
public:
    // The handler keeps a pointer to this object, which must therefore outlive the server. The
    // tests declare it before the server that uses it, so it is destroyed after that server.
    platform::HandOverServer::PathHandler Handler() {
        return [this](const std::filesystem::path& path) {
            std::lock_guard<std::mutex> lock(mutex_);
            paths_.push_back(path);
        };
    }
    std::vector<std::filesystem::path> Paths() {
        // Returns a copy made under the lock, so the caller can compare it while the server's
        // thread goes on adding.
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }

private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> paths_;
};

sockaddr_un AddressOf(const std::filesystem::path& socketFile) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the field leaves the zero from the initialiser as terminator. A
    // longer path would be cut and name another file, so the socket's folder must have a short
    // path.
    std::strncpy(address.sun_path, socketFile.c_str(), sizeof address.sun_path - 1);
    return address;
}

// A raw socket bound at the path; the caller listens on it or leaves it unused.
int BoundSocket(const std::filesystem::path& socketFile) {
    // SOCK_SEQPACKET keeps message boundaries: one send arrives as one message, so a path may hold
    // a line break without any framing.
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address = AddressOf(socketFile);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return -1;
    }
    return fd;
}

// A child process that listens at the path and never answers (with acceptOne it takes one
// connection first); returns once it listens, or -1 when it could not be started. The caller
// kills it.
pid_t StartSilentListener(const std::filesystem::path& socketFile, bool acceptOne) {
    // The child reports through this pipe once it listens, so that the caller does not have to
    // guess a delay.
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        int listener = BoundSocket(socketFile);
        // _exit leaves at once, without running the exit handlers or flushing the buffers that the
        // child inherited from the test program.
        if (listener < 0 || ::listen(listener, 4) != 0) ::_exit(1);
        [[maybe_unused]] ssize_t ignored = ::write(ready[1], "x", 1);
        if (acceptOne) {
            int client = ::accept(listener, nullptr, nullptr);
            (void)client;
        }
        // Staying alive keeps the listening socket open until the caller's signal.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so a child that exits early makes read return 0
    // instead of blocking for good.
    const bool listening = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // The test for child > 0 matters after a failed fork, since kill with -1 would signal every
    // process this user may signal.
    if (child > 0 && !listening) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return listening ? child : -1;
}

// Waits for the child at most `limit`; its exit code, or nullopt when it had to be killed.
std::optional<int> WaitForChild(pid_t child, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    // waitpid has no time-out, so the child is polled every 10 ms until the deadline.
    while (Clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            // A death by signal is mapped above 128, for example SIGKILL to 137, which keeps it
            // apart from the small exit codes the children use.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(10ms);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return std::nullopt;
}

TEST(HandOver, SecondCopyHandsEveryPathToTheFirstAndEnds) {
    test_support::TempFolder runtime;
    std::filesystem::create_directory(runtime / "work");
    const auto lockFile = runtime / platform::kInstanceLockFileName;
    const auto socketFile = runtime / platform::kHandOverSocketFileName;
    // Names that a text protocol could spoil: a blank, a line break, bytes that are not valid
    // UTF-8, and a ".." that must arrive unresolved.
    const std::vector<std::string> names = {"a.eml", "with blank.eml", "line\nbreak.eml",
                                            "bytes \xff\xfe.eml", "sub/../b.EML"};
    // Taken before the fork, so the child is certain to find the lock held.
    platform::InstanceLock lock = platform::InstanceLock::TryAcquire(lockFile);
    ASSERT_TRUE(lock.acquired());
    // The second copy finds the lock taken and hands its paths over; it starts before the first
    // copy serves the socket, so its connection retries are needed too.
    pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        // The child cannot use the test macros, so it reports by exit code: 2 for the lock, 3 for
        // the folder change, 1 for a failed hand-over and 0 for success.
        if (platform::InstanceLock::TryAcquire(lockFile).state() !=
            platform::InstanceLock::State::HeldElsewhere) {
            ::_exit(2);
        }
        // Only the child changes its working folder. Its relative names must be made absolute on
        // its side, as the parent's folder is a different one.
        if (::chdir((runtime / "work").c_str()) != 0) ::_exit(3);
        std::vector<std::filesystem::path> paths(names.begin(), names.end());
        auto options = QuickClient();
        options.firstWait = 100ms;
        platform::HandOverResult result = platform::HandOverPaths(socketFile, paths, options);
        ::_exit(result.ok() && result.delivered == names.size() ? 0 : 1);
    }
    // The child's first try comes after about 100 ms and the server only after about 150 ms. The
    // tries that follow at 20 ms intervals go on for roughly another half second, which is time
    // enough to meet it.
    std::this_thread::sleep_for(150ms);
    Received received;
    std::string error;
    auto server = platform::HandOverServer::Start(socketFile, received.Handler(), error);
    ASSERT_TRUE(server) << error;

    const auto start = Clock::now();
    EXPECT_EQ(WaitForChild(second, 5000ms), std::optional<int>(0));
    EXPECT_LT(Clock::now() - start, 5s);
    std::vector<std::filesystem::path> expected;
    // Paths compare element by element, so "sub/../b.EML" matches only if the ".." was kept.
    for (const std::string& name : names) expected.push_back(runtime / "work" / name);
    EXPECT_EQ(received.Paths(), expected);

    EXPECT_TRUE(server->Stop(2000ms));
    // Stopping also removes the socket file; symlink_status checks the name itself.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(socketFile)));
}

TEST(HandOver, TheServerThreadHasAnAlternateSignalStack) {
    test_support::TempFolder runtime;
    const auto socketFile = runtime / platform::kHandOverSocketFileName;
    // Empty until the handler has run, so a handler that was not called is told apart from one
    // that found no stack.
    std::optional<bool> hasStack;
    std::mutex mutex;
    std::string error;
    auto server = platform::HandOverServer::Start(
        socketFile,
        [&](const std::filesystem::path&) {
            // With a null first argument sigaltstack changes nothing and reports the calling
            // thread's stack. The query therefore has to be made inside the handler, which runs on
            // the server's thread.
            stack_t current = {};
            const bool set = ::sigaltstack(nullptr, &current) == 0 &&
                             (current.ss_flags & SS_DISABLE) == 0 && current.ss_size > 0;
            std::lock_guard<std::mutex> lock(mutex);
            hasStack = set;
        },
        error);
    ASSERT_TRUE(server) << error;
    ASSERT_TRUE(platform::HandOverPaths(socketFile, {"/tmp/a.eml"}, QuickClient()).ok());
    EXPECT_TRUE(server->Stop(2000ms));
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(hasStack, std::optional<bool>(true));
}

TEST(HandOver, AFirstCopyThatNeverAnswersDoesNotHoldTheSecond) {
    test_support::TempFolder runtime;
    const auto socketFile = runtime / platform::kHandOverSocketFileName;
    // The child accepts the connection and then stays silent, so the client gets past connecting
    // and ends in its wait for the reply.
    const pid_t first = StartSilentListener(socketFile, true);
    ASSERT_GT(first, 0);

    auto options = QuickClient();
    // The 2000 ms of the quick options would already reach the 2 s bound checked below.
    options.replyTimeout = 300ms;
    const auto start = Clock::now();
    auto result = platform::HandOverPaths(socketFile, {"/x/one.eml", "/x/two.eml"}, options);
    const auto took = Clock::now() - start;
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(result.delivered, 0u);
    // One error for two paths: the client gives up after the first unanswered one, so many paths
    // do not add up to many time-outs.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("did not confirm /x/one.eml within 300 ms"), std::string::npos)
        << result.errors[0];
    EXPECT_LT(took, 2s);
}

TEST(HandOver, NoRunningCopyEndsAfterTheRetries) {
    test_support::TempFolder runtime;
    auto options = QuickClient();
    // Nobody creates the socket file here. Five tries at 20 ms apart take about 100 ms, well below
    // the bound of 1 s.
    options.connectAttempts = 5;
    const auto start = Clock::now();
    auto result = platform::HandOverPaths(runtime / "postrel.sock", {"/x/a.eml"}, options);
    EXPECT_LT(Clock::now() - start, 1s);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("no running copy"), std::string::npos);
}

TEST(HandOver, APeerOfAnotherUserIsRefusedOnEitherSide) {
    struct Case {
        const char* side;
        bool serverAccepts;
        bool clientAccepts;
        const char* error;
    };
    // Both ends run as the same user here, so a check that turns down every user id stands in for
    // a foreign peer.
    auto nobody = [](uid_t) { return false; };
    for (const Case& c : {Case{"client checks", true, false, "served by another user"},
                          Case{"server checks", false, true, "closed the connection"}}) {
        test_support::TempFolder runtime;
        const auto socketFile = runtime / platform::kHandOverSocketFileName;
        Received received;
        platform::HandOverServerOptions serverOptions;
        // Just one side gets the refusing check in each round; the other keeps its default, so the
        // error can be traced to the side under test.
        if (!c.serverAccepts) serverOptions.acceptPeer = nobody;
        std::string error;
        auto server =
            platform::HandOverServer::Start(socketFile, received.Handler(), error, serverOptions);
        ASSERT_TRUE(server) << error;
        auto clientOptions = QuickClient();
        if (!c.clientAccepts) clientOptions.acceptPeer = nobody;
        auto result = platform::HandOverPaths(socketFile, {"/x/a.eml"}, clientOptions);
        EXPECT_EQ(result.delivered, 0u) << c.side;
        EXPECT_FALSE(result.ok()) << c.side;
        EXPECT_TRUE(received.Paths().empty()) << c.side;
        ASSERT_EQ(result.errors.size(), 1u) << c.side;
        EXPECT_NE(result.errors[0].find(c.error), std::string::npos) << result.errors[0];
    }
}

TEST(HandOver, OverlongPathsAreRefusedWholeAndTheRestStillGo) {
    test_support::TempFolder runtime;
    const auto socketFile = runtime / platform::kHandOverSocketFileName;
    Received received;
    std::string error;
    auto server = platform::HandOverServer::Start(socketFile, received.Handler(), error);
    ASSERT_TRUE(server) << error;

    // The slash and 4095 letters make exactly 4096 bytes, the longest path allowed; one more
    // letter makes 4097 and is refused.
    const std::string longest = "/" + std::string(platform::kHandOverMaxPathBytes - 1, 'a');
    const std::string tooLong = longest + "b";
    auto result =
        platform::HandOverPaths(socketFile, {tooLong, longest, "/x/c.eml"}, QuickClient());
    // The refused path comes first in the list, so this also shows that it does not stop those
    // behind it.
    EXPECT_EQ(result.delivered, 2u);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("longer than 4096 bytes"), std::string::npos);
    EXPECT_EQ(received.Paths(), (std::vector<std::filesystem::path>{longest, "/x/c.eml"}));

    // A client of our own making that sends what ours never would gets "NO" for each.
    int raw = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address = AddressOf(socketFile);
    ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The length of 10 keeps the zero byte inside the string; without it the message would be just
    // "/x/a".
    const std::string withNul("/x/a\0b.eml", 10);
    // All three go over the same connection, so a "NO" must not end it.
    for (const std::string& message : {tooLong, std::string("relative.eml"), withNul}) {
        ASSERT_EQ(::send(raw, message.data(), message.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(message.size()));
        // The reply is two bytes without a terminator, and the zeroed buffer supplies one for the
        // comparison below.
        char reply[8] = {};
        EXPECT_EQ(::recv(raw, reply, sizeof reply, 0), 2);
        EXPECT_EQ(std::string(reply), "NO");
    }
    ::close(raw);
    // Still the two paths from before, so none of the refused messages reached the handler.
    EXPECT_EQ(received.Paths().size(), 2u);
}

TEST(HandOver, AStaleSocketIsReplacedAndALiveOneNeverTaken) {
    test_support::TempFolder runtime;
    const auto socketFile = runtime / platform::kHandOverSocketFileName;
    // A copy that was killed while serving leaves its socket file behind with nobody listening.
    const pid_t dead = StartSilentListener(socketFile, false);
    ASSERT_GT(dead, 0);
    // While it lives, its socket is not taken.
    Received received;
    std::string error;
    EXPECT_FALSE(platform::HandOverServer::Start(socketFile, received.Handler(), error));
    EXPECT_NE(error.find("already serves"), std::string::npos) << error;
    ::kill(dead, SIGKILL);
    ::waitpid(dead, nullptr, 0);
    // Being killed does not remove the socket file. This makes sure that the next start really
    // meets a stale one.
    ASSERT_TRUE(std::filesystem::is_socket(socketFile));
    auto server = platform::HandOverServer::Start(socketFile, received.Handler(), error);
    ASSERT_TRUE(server) << error;

    Received other;
    EXPECT_FALSE(platform::HandOverServer::Start(socketFile, other.Handler(), error));
    EXPECT_NE(error.find("already serves"), std::string::npos) << error;
    // The refused second start must have left the first server's socket in place and working.
    EXPECT_TRUE(platform::HandOverPaths(socketFile, {"/x/a.eml"}, QuickClient()).ok());
    EXPECT_EQ(received.Paths().size(), 1u);
    EXPECT_TRUE(other.Paths().empty());
    // The server has to be gone before an ordinary file can be written under the same name.
    server.reset();

    // Something that is no socket is not removed to make room.
    test_support::WriteFile(socketFile, "keep");
    EXPECT_FALSE(platform::HandOverServer::Start(socketFile, other.Handler(), error));
    EXPECT_EQ(test_support::ReadFile(socketFile), "keep");
}

// Connects a raw client, hands over one path and waits for its "OK"; -1 when that fails.
int ConnectedClient(const std::filesystem::path& socketFile) {
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address = AddressOf(socketFile);
    char reply[8] = {};
    // The kernel completes a connect before the server accepts it. Waiting for the reply shows
    // that the server has really taken the client, and so that one of its places is in use.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd, "/x/held.eml", 11, MSG_NOSIGNAL) != 11 ||
        ::recv(fd, reply, sizeof reply, 0) != 2) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

// As many clients as the server takes, half of them idle and half handing over a path every few
// milliseconds, hold it only for its connection limit: a second copy that finds no room gets in
// by trying again within its time.
TEST(HandOver, IdleOrSlowClientsHoldTheServerOnlyForItsConnectionLimit) {
    test_support::TempFolder runtime;
    const auto socketFile = runtime / platform::kHandOverSocketFileName;
    Received received;
    platform::HandOverServerOptions serverOptions;
    serverOptions.connectionLimit = 300ms;
    std::string error;
    auto server =
        platform::HandOverServer::Start(socketFile, received.Handler(), error, serverOptions);
    ASSERT_TRUE(server) << error;
    // This has to match the number of clients the server takes at once. With fewer, the second
    // copy would find room straight away and the limit would not be tested.
    constexpr size_t kServerPlaces = 16;
    std::vector<int> held;
    for (size_t i = 0; i < kServerPlaces; ++i) {
        const int fd = ConnectedClient(socketFile);
        ASSERT_GE(fd, 0) << i;
        held.push_back(fd);
    }
    // The slow half goes on handing over until the server drops it, or the test ends.
    std::atomic<bool> stop{false};
    std::atomic<bool> slowDone{false};
    std::thread slow([&held, &stop, &slowDone] {
        // open starts at 8 to enter the loop and is then counted afresh in each pass, so the loop
        // ends once all eight slow clients are dropped.
        for (size_t open = held.size() / 2; open > 0 && !stop.load();) {
            open = 0;
            for (size_t i = 0; i < held.size() / 2; ++i) {
                char reply[8];
                if (held[i] < 0) continue;
                // MSG_NOSIGNAL turns a send to a closed peer into an error; otherwise SIGPIPE
                // would end the test program.
                if (::send(held[i], "/x/slow.eml", 11, MSG_NOSIGNAL) != 11 ||
                    ::recv(held[i], reply, sizeof reply, 0) <= 0) {
                    ::close(held[i]);
                    // Marks the client as dropped for the checks after the join.
                    held[i] = -1;
                } else {
                    ++open;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        slowDone.store(true);
    });

    auto options = QuickClient();
    options.connectAttempts = 500;  // ten seconds
    const auto result = platform::HandOverPaths(socketFile, {"/x/a.eml", "/x/b.eml"}, options);
    // Bounded, for a server that would never drop them.
    for (auto until = Clock::now() + 10s; !slowDone.load() && Clock::now() < until;) {
        std::this_thread::sleep_for(10ms);
    }
    stop.store(true);
    // The slow thread changes held without a lock, so the main thread may look at those entries
    // only after this join.
    slow.join();
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_EQ(result.delivered, 2u);
    std::vector<std::filesystem::path> handedOver;
    for (const auto& path : received.Paths()) {
        // The held and slow paths arrive in between, in no fixed order, so they are sorted out
        // before the order of the other two is compared.
        if (path != "/x/held.eml" && path != "/x/slow.eml") handedOver.push_back(path);
    }
    EXPECT_EQ(handedOver, (std::vector<std::filesystem::path>{"/x/a.eml", "/x/b.eml"}));
    for (size_t i = 0; i < held.size(); ++i) {
        if (i < held.size() / 2) {
            EXPECT_LT(held[i], 0) << "the slow client " << i << " was never dropped";
        } else {
            // Dropped at its own limit, which may come a little after the slow ones'.
            pollfd dropped{held[i], POLLIN, 0};
            // A closed peer makes the socket readable, and the recv below then returns 0 for end
            // of stream. MSG_DONTWAIT keeps that recv from hanging when the poll ran out.
            EXPECT_EQ(::poll(&dropped, 1, 10000), 1) << "idle client " << i;
            char byte;
            EXPECT_EQ(::recv(held[i], &byte, 1, MSG_DONTWAIT), 0) << "idle client " << i;
        }
        if (held[i] >= 0) ::close(held[i]);
    }
}

TEST(HandOver, StopEndsWithinItsBoundEvenWithIdleClientsConnected) {
    test_support::TempFolder runtime;
    const auto socketFile = runtime / platform::kHandOverSocketFileName;
    Received received;
    std::string error;
    auto server = platform::HandOverServer::Start(socketFile, received.Handler(), error);
    ASSERT_TRUE(server) << error;
    int idle = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address = AddressOf(socketFile);
    ASSERT_EQ(::connect(idle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Gives the server time to accept, so that Stop has an open connection to deal with.
    std::this_thread::sleep_for(50ms);
    const auto start = Clock::now();
    EXPECT_TRUE(server->Stop(1000ms));
    EXPECT_LT(Clock::now() - start, 1s);
    char byte;
    EXPECT_EQ(::recv(idle, &byte, 1, 0), 0);  // the server closed its end
    ::close(idle);
}

TEST(HandOver, AHandlerThatOutlivesTheBoundIsLeftBehindSafely) {
    test_support::TempFolder runtime;
    const auto socketFile = runtime / platform::kHandOverSocketFileName;
    // Shared ownership, because the handler still reads the flag after the server object is gone.
    auto release = std::make_shared<std::atomic<bool>>(false);
    std::string error;
    auto server = platform::HandOverServer::Start(
        socketFile,
        [release](const std::filesystem::path&) {
            while (!release->load()) std::this_thread::sleep_for(5ms);
        },
        error);
    ASSERT_TRUE(server) << error;
    std::thread client([&socketFile] {
        auto options = QuickClient();
        // The client gives up after this time, so the join below returns while the handler is
        // still waiting for release.
        options.replyTimeout = 500ms;
        platform::HandOverPaths(socketFile, {"/x/a.eml"}, options);
    });
    client.join();
    // False says that the thread was still running when the 100 ms were over.
    EXPECT_FALSE(server->Stop(100ms));
    // The order is the point: the server object goes while its handler is still blocked, and the
    // handler is let go afterwards, so the thread has to finish without that object.
    server.reset();
    release->store(true);
    // Give the detached thread its moment to finish before the test's objects go.
    std::this_thread::sleep_for(100ms);
}

}  // namespace
