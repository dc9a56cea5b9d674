/*
 * Lets a test find out whether anything tried to connect to a local address. The constructor opens
 * the socket and starts a thread that accepts, counts and closes connections, while the test reads
 * port() and connections() from its own thread.
 */
#pragma once

// A listener on 127.0.0.1 that counts the connections it gets and answers none. It stops when
// destroyed, and by itself after its time limit, so no test can leave it running.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace preview_test {

class CountingHttpServer {
public:
    // The port is left at 0 so that the system picks a free one, which getsockname then reads
    // back. If any step fails, port() stays 0 and no thread runs, so a test should check the port
    // first.
    explicit CountingHttpServer(std::chrono::seconds limit = std::chrono::seconds(120)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, limit] { Serve(limit); });
    }
    ~CountingHttpServer() {
        // The thread must end before the socket is closed; otherwise it could poll a descriptor
        // number that has since been reused.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    CountingHttpServer(const CountingHttpServer&) = delete;
    CountingHttpServer& operator=(const CountingHttpServer&) = delete;

    int port() const { return port_; }
    int connections() const { return connections_; }

private:
    void Serve(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 50 ms wait limits how long the destructor can be held up before the loop sees
            // stop_.
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++connections_;
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace preview_test
