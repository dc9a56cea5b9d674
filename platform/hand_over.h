#pragma once

// Hand-over of file paths from a second copy of the program to the running one, over a Unix
// socket of type SOCK_SEQPACKET in the runtime folder (platform/runtime_folder.h). Each message
// carries one absolute path as raw bytes (no terminator, at most kHandOverMaxPathBytes); the
// server answers each with "OK", or with "NO" when it refuses the message (one that was cut, is
// empty, holds a zero byte or is no absolute path). Both sides check the peer's user id
// (SO_PEERCRED) before any path goes over; the server closes a peer it refuses unread.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

// The socket's name inside the runtime folder.
inline constexpr const char* kHandOverSocketFileName = "postrel.sock";
inline constexpr size_t kHandOverMaxPathBytes = 4096;
inline constexpr std::string_view kHandOverAccepted = "OK";
inline constexpr std::string_view kHandOverRefused = "NO";

// Says whether a peer running as the given user may talk to us.
using PeerUserCheck = std::function<bool(uid_t)>;
// The default check: the peer runs as our own effective user.
bool IsOwnUser(uid_t user);

struct HandOverClientOptions {
    // Connection attempts: a wait of firstWait, then up to connectAttempts tries, retryInterval
    // apart, while the running copy may still be setting up its socket or has no room for
    // another client. A connection closed before the running copy confirmed a path takes one
    // more attempt, which sends the paths from that one on.
    std::chrono::milliseconds firstWait{500};
    std::chrono::milliseconds retryInterval{500};
    int connectAttempts = 50;
    // How long the running copy may take to take and confirm each path.
    std::chrono::milliseconds replyTimeout{5000};
    PeerUserCheck acceptPeer = IsOwnUser;
    // Asked before each further connection attempt; false ends the attempts (the running copy
    // is known to be gone). Empty: try them all.
    std::function<bool()> keepTrying;
};

struct HandOverResult {
    bool reached = false;             // a connection to the running copy was made
    size_t delivered = 0;             // paths the running copy confirmed, in order
    std::vector<std::string> errors;  // one text per refused path or failed connection
    bool ok() const { return errors.empty(); }
};

// Sends each path, made absolute against the current folder, to the copy serving socketFile and
// waits for its confirmation. A path longer than kHandOverMaxPathBytes is not sent (never cut):
// it gets an error and the others still go. With no paths nothing is connected.
HandOverResult HandOverPaths(const std::filesystem::path& socketFile,
                             const std::vector<std::filesystem::path>& paths,
                             const HandOverClientOptions& options = {});

struct HandOverServerOptions {
    PeerUserCheck acceptPeer = IsOwnUser;
    // A connected client is dropped this long after it was taken, however busy it is, so that
    // idle or slow clients hold none of the few places for long.
    std::chrono::milliseconds connectionLimit{5000};
};

// The running copy's side: serves the socket on a thread of its own until Stop.
class HandOverServer {
public:
    // Called on the server's thread with each path received, one at a time in arrival order;
    // the client gets its "OK" when the call returns. An exception counts as a refusal.
    using PathHandler = std::function<void(const std::filesystem::path&)>;

    // Binds and listens at socketFile. Call it only while holding the instance lock: a socket
    // file left behind by a copy that died is then replaced, while a socket that a live process
    // still serves is never taken over (nullptr and error). Anything but a socket at the path is
    // left alone and refused too.
    static std::unique_ptr<HandOverServer> Start(const std::filesystem::path& socketFile,
                                                 PathHandler onPath, std::string& error,
                                                 HandOverServerOptions options = {});
    ~HandOverServer();
    HandOverServer(const HandOverServer&) = delete;
    HandOverServer& operator=(const HandOverServer&) = delete;

    // Asks the thread to end and waits at most `bound` for it; it then closes the socket and
    // removes its file. True when the thread ended in time; otherwise it is left to end on its
    // own (a handler call in progress finishes first). Further calls return at once.
    bool Stop(std::chrono::milliseconds bound = std::chrono::milliseconds(2000));

    struct Shared;

private:
    explicit HandOverServer(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace platform
