#include "platform/hand_over.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/alternate_signal_stack.h"
#include "platform/descriptor.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Room for the longest message we accept plus one byte, so that a longer one shows as cut.
constexpr size_t kReceiveBufferBytes = kHandOverMaxPathBytes + 1;
constexpr size_t kMaxClients = 16;
constexpr int kListenBacklog = 16;

std::optional<sockaddr_un> SocketAddress(const std::filesystem::path& socketFile) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string& bytes = socketFile.native();
    if (bytes.empty() || bytes.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, bytes.data(), bytes.size());
    return address;
}

Descriptor NewSocket() {
    return Descriptor(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Connects without waiting; false when nobody listens, the backlog is full or the path is bad.
bool ConnectNow(int fd, const sockaddr_un& address) {
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

std::optional<uid_t> PeerUser(int fd) {
    ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return std::nullopt;
    }
    return credentials.uid;
}

bool PeerAccepted(int fd, const PeerUserCheck& check) {
    std::optional<uid_t> user = PeerUser(fd);
    return user && check && check(*user);
}

int MillisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count(), 0, 1'000'000'000));
}

// Waits until fd is ready for `events` or the deadline passes; false on time-out or error.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry = {fd, events, 0};
        int ready = ::poll(&entry, 1, MillisecondsUntil(deadline));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

ssize_t SendMessage(int fd, std::string_view bytes) {
    ssize_t sent;
    do {
        sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

// ---- client ----

// What the client needs from each argument: its absolute form, or why it cannot go.
struct PreparedPath {
    std::string bytes;
    std::string error;
};

PreparedPath PreparePath(const std::filesystem::path& path) {
    std::error_code failure;
    std::filesystem::path absolute = std::filesystem::absolute(path, failure);
    if (failure) {
        return {{}, "cannot make the path absolute (" + failure.message() + "): " + path.string()};
    }
    std::string bytes = absolute.native();
    if (bytes.size() > kHandOverMaxPathBytes) {
        return {{},
                "the path is longer than " + std::to_string(kHandOverMaxPathBytes) +
                    " bytes and was not handed over: " + bytes};
    }
    return {std::move(bytes), {}};
}

enum class Reply { Accepted, Refused, Closed, None };

Reply SendAndAwaitReply(int fd, std::string_view message, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        if (SendMessage(fd, message) >= 0) break;
        if (errno == EPIPE || errno == ECONNRESET) return Reply::Closed;
        if (errno != EAGAIN || !WaitFor(fd, POLLOUT, deadline)) return Reply::None;
    }
    char reply[16];
    for (;;) {
        ssize_t got = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
        if (got > 0) {
            std::string_view text(reply, static_cast<size_t>(got));
            return text == kHandOverAccepted ? Reply::Accepted : Reply::Refused;
        }
        if (got == 0 || (got < 0 && errno == ECONNRESET)) return Reply::Closed;
        if (errno == EINTR) continue;
        if (errno != EAGAIN || !WaitFor(fd, POLLIN, deadline)) return Reply::None;
    }
}

}  // namespace

bool IsOwnUser(uid_t user) { return user == ::geteuid(); }

HandOverResult HandOverPaths(const std::filesystem::path& socketFile,
                             const std::vector<std::filesystem::path>& paths,
                             const HandOverClientOptions& options) {
    HandOverResult result;
    std::vector<std::string> messages;
    for (const std::filesystem::path& path : paths) {
        PreparedPath prepared = PreparePath(path);
        if (prepared.error.empty()) {
            messages.push_back(std::move(prepared.bytes));
        } else {
            result.errors.push_back(std::move(prepared.error));
        }
    }
    if (messages.empty()) return result;

    std::optional<sockaddr_un> address = SocketAddress(socketFile);
    if (!address) {
        result.errors.push_back("the hand-over socket path is unusable: " + socketFile.string());
        return result;
    }
    std::this_thread::sleep_for(options.firstWait);
    // The first path not yet confirmed. A running copy that closes the connection before it
    // confirms a path (it has as many clients as it takes, or it dropped a slow one) has not
    // taken that path: it goes again over a new connection while the attempts last.
    size_t next = 0;
    for (int attempt = 0; attempt < options.connectAttempts && next < messages.size(); ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(options.retryInterval);
            if (options.keepTrying && !options.keepTrying()) break;
        }
        Descriptor connection = NewSocket();
        if (!connection.valid() || !ConnectNow(connection.get(), *address)) continue;
        result.reached = true;
        if (!PeerAccepted(connection.get(), options.acceptPeer)) {
            result.errors.push_back("the hand-over socket " + socketFile.string() +
                                    " is served by another user; nothing was handed over");
            return result;
        }
        for (; next < messages.size(); ++next) {
            const Reply reply =
                SendAndAwaitReply(connection.get(), messages[next], options.replyTimeout);
            if (reply == Reply::Closed) break;
            if (reply == Reply::Accepted) {
                ++result.delivered;
            } else if (reply == Reply::Refused) {
                result.errors.push_back("the running copy refused the path: " + messages[next]);
            } else {
                result.errors.push_back("the running copy did not confirm " + messages[next] +
                                        " within " + std::to_string(options.replyTimeout.count()) +
                                        " ms; " + std::to_string(messages.size() - next) +
                                        " path(s) were not handed over");
                return result;
            }
        }
    }
    if (next == messages.size()) return result;
    if (!result.reached) {
        result.errors.push_back("no running copy could be reached at " + socketFile.string());
    } else {
        result.errors.push_back("the running copy closed the connection before confirming " +
                                messages[next] + "; " + std::to_string(messages.size() - next) +
                                " path(s) were not handed over");
    }
    return result;
}

// ---- server ----

struct HandOverServer::Shared {
    Descriptor listener;
    Descriptor stopRead;
    Descriptor stopWrite;
    std::filesystem::path socketFile;
    dev_t socketDevice = 0;
    ino_t socketInode = 0;
    PathHandler onPath;
    HandOverServerOptions options;

    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    bool stopRequested = false;
};

namespace {

struct Client {
    Descriptor connection;
    Clock::time_point deadline;
};

// Handles every message waiting on the client until its deadline; false when the client is to
// be dropped.
bool ServeClient(HandOverServer::Shared& shared, int fd, Clock::time_point deadline) {
    char buffer[kReceiveBufferBytes];
    for (;;) {
        if (Clock::now() >= deadline) return false;
        iovec part = {buffer, sizeof buffer};
        msghdr message = {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        ssize_t got = ::recvmsg(fd, &message, MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN;
        }
        if (got == 0) return false;
        std::string_view bytes(buffer, static_cast<size_t>(got));
        bool acceptable = (message.msg_flags & MSG_TRUNC) == 0 &&
                          bytes.size() <= kHandOverMaxPathBytes &&
                          bytes.find('\0') == std::string_view::npos && bytes.front() == '/';
        if (acceptable) {
            try {
                shared.onPath(std::filesystem::path(std::string(bytes)));
            } catch (...) {
                acceptable = false;
            }
        }
        if (SendMessage(fd, acceptable ? kHandOverAccepted : kHandOverRefused) < 0) return false;
    }
}

void AcceptClients(HandOverServer::Shared& shared, std::vector<Client>& clients) {
    for (;;) {
        Descriptor connection(
            ::accept4(shared.listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection.valid()) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        // A peer of another user, or one too many, is closed before anything is read.
        if (!PeerAccepted(connection.get(), shared.options.acceptPeer)) continue;
        if (clients.size() >= kMaxClients) continue;
        clients.push_back({std::move(connection), Clock::now() + shared.options.connectionLimit});
    }
}

void RemoveOwnSocketFile(const HandOverServer::Shared& shared) {
    struct stat info;
    if (::lstat(shared.socketFile.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
        info.st_dev == shared.socketDevice && info.st_ino == shared.socketInode) {
        ::unlink(shared.socketFile.c_str());
    }
}

void Serve(const std::shared_ptr<HandOverServer::Shared>& sharedPointer) {
    // The crash hooks run on the alternate stack, also for a fault on this thread.
    EnsureAlternateSignalStack();
    HandOverServer::Shared& shared = *sharedPointer;
    std::vector<Client> clients;
    std::vector<pollfd> entries;
    for (;;) {
        entries.clear();
        entries.push_back({shared.stopRead.get(), POLLIN, 0});
        entries.push_back({shared.listener.get(), POLLIN, 0});
        Clock::time_point nearest = Clock::time_point::max();
        for (const Client& client : clients) {
            entries.push_back({client.connection.get(), POLLIN, 0});
            nearest = std::min(nearest, client.deadline);
        }
        int timeout = clients.empty() ? -1 : MillisecondsUntil(nearest);
        int ready = ::poll(entries.data(), entries.size(), timeout);
        if (ready < 0 && errno != EINTR) break;
        if (entries[0].revents != 0) break;

        const Clock::time_point now = Clock::now();
        std::vector<Client> kept;
        for (size_t i = 0; i < clients.size(); ++i) {
            Client& client = clients[i];
            short events = entries[i + 2].revents;
            bool keep = true;
            if (now >= client.deadline) {
                keep = false;
            } else if (events != 0) {
                keep = ServeClient(shared, client.connection.get(), client.deadline);
            }
            if (keep) kept.push_back(std::move(client));
        }
        clients = std::move(kept);
        if (entries[1].revents != 0) AcceptClients(shared, clients);
    }
    clients.clear();
    RemoveOwnSocketFile(shared);
    shared.listener = Descriptor();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.finished = true;
    shared.ended.notify_all();
}

// Binds to socketFile, replacing the file of a socket nobody serves any more.
Descriptor BindListener(const std::filesystem::path& socketFile, std::string& error) {
    std::optional<sockaddr_un> address = SocketAddress(socketFile);
    if (!address) {
        error = "the hand-over socket path is unusable: " + socketFile.string();
        return Descriptor();
    }
    const sockaddr* raw = reinterpret_cast<const sockaddr*>(&*address);
    for (int round = 0; round < 2; ++round) {
        Descriptor listener = NewSocket();
        if (!listener.valid()) {
            error = std::string("cannot make the hand-over socket: ") + std::strerror(errno);
            return Descriptor();
        }
        if (::bind(listener.get(), raw, sizeof *address) == 0) {
            if (::listen(listener.get(), kListenBacklog) != 0) {
                error =
                    std::string("cannot listen on the hand-over socket: ") + std::strerror(errno);
                ::unlink(socketFile.c_str());
                return Descriptor();
            }
            return listener;
        }
        if (errno != EADDRINUSE || round > 0) break;
        struct stat info;
        if (::lstat(socketFile.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            error = "something other than our own socket is in the way: " + socketFile.string();
            return Descriptor();
        }
        Descriptor probe = NewSocket();
        if (probe.valid() && ConnectNow(probe.get(), *address)) {
            error = "another process already serves " + socketFile.string();
            return Descriptor();
        }
        if (errno != ECONNREFUSED) {
            // EAGAIN: the backlog is full, so somebody is listening.
            error =
                "the hand-over socket " + socketFile.string() + " is busy: " + std::strerror(errno);
            return Descriptor();
        }
        ::unlink(socketFile.c_str());
    }
    error = "cannot bind the hand-over socket " + socketFile.string() + ": " + std::strerror(errno);
    return Descriptor();
}

}  // namespace

std::unique_ptr<HandOverServer> HandOverServer::Start(const std::filesystem::path& socketFile,
                                                      PathHandler onPath, std::string& error,
                                                      HandOverServerOptions options) {
    error.clear();
    auto shared = std::make_shared<Shared>();
    shared->socketFile = socketFile;
    shared->onPath = std::move(onPath);
    shared->options = std::move(options);
    int stopPipe[2];
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("cannot make the stop pipe: ") + std::strerror(errno);
        return nullptr;
    }
    shared->stopRead = Descriptor(stopPipe[0]);
    shared->stopWrite = Descriptor(stopPipe[1]);
    shared->listener = BindListener(socketFile, error);
    if (!shared->listener.valid()) return nullptr;
    struct stat info;
    if (::lstat(socketFile.c_str(), &info) == 0) {
        shared->socketDevice = info.st_dev;
        shared->socketInode = info.st_ino;
    }
    return std::unique_ptr<HandOverServer>(new HandOverServer(std::move(shared)));
}

HandOverServer::HandOverServer(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {
    thread_ = std::thread(Serve, shared_);
}

HandOverServer::~HandOverServer() { Stop(); }

bool HandOverServer::Stop(std::chrono::milliseconds bound) {
    if (!thread_.joinable()) return true;
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        if (!shared_->stopRequested) {
            shared_->stopRequested = true;
            char byte = 1;
            [[maybe_unused]] ssize_t ignored = ::write(shared_->stopWrite.get(), &byte, 1);
        }
        if (!shared_->ended.wait_for(lock, bound, [this] { return shared_->finished; })) {
            lock.unlock();
            thread_.detach();
            return false;
        }
    }
    thread_.join();
    return true;
}

}  // namespace platform
