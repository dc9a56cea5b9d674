/*
 * Accepts TLS connections on a loopback port and replies with prepared bytes chosen by request
 * path. One thread polls the listener and starts a thread per connection, which reads a request,
 * records it and picks its answer in one locked step, then waits, writes or drops. The answer
 * lists, hit counts and last requests are shared under one mutex, while an atomic flag ends the
 * loops. Separate helpers build answers, take multipart bodies apart and create the certificate
 * that must exist before a server is constructed.
 */
#include "tests/platform/tls_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "platform/process.h"

namespace test_support {
namespace {

// The value of the Content-Length header of a request head; 0 without one.
size_t ContentLength(const std::string& head) {
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break keeps names such as X-Content-Length from matching. Lower-casing
    // keeps the length, so the offset also fits head; 17 is the length of the searched text, and
    // strtoull skips the blanks after it.
    const size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return static_cast<size_t>(std::strtoull(head.c_str() + at + 17, nullptr, 10));
}

}  // namespace

std::string HttpAnswer(int status, const std::string& body, const std::string& headers,
                       bool withLength) {
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " Canned\r\nConnection: close\r\n";
    if (withLength) answer += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // Extra headers must each end in CRLF, because the blank line that closes the head is added
    // straight after them.
    answer += headers;
    answer += "\r\n";
    answer += body;
    return answer;
}

std::vector<ReceivedPart> ParseMultipartRequest(const std::string& request,
                                                std::string* boundaryOut) {
    const size_t headEnd = request.find("\r\n\r\n");
    const std::string marker = "\r\nContent-Type: multipart/form-data; boundary=";
    const size_t at = request.substr(0, headEnd).find(marker);
    if (headEnd == std::string::npos || at == std::string::npos) return {};
    const size_t valueStart = at + marker.size();
    // The line end is searched in the whole request, as the head was cut before its final CRLF and
    // this header may be the last one.
    const std::string boundary =
        request.substr(valueStart, request.find("\r\n", valueStart) - valueStart);
    if (boundaryOut) *boundaryOut = boundary;
    const std::string body = request.substr(headEnd + 4);
    const std::string delimiter = "--" + boundary;
    if (body.compare(0, delimiter.size() + 2, delimiter + "\r\n") != 0) return {};
    std::vector<ReceivedPart> parts;
    size_t position = delimiter.size() + 2;
    while (true) {
        // The CRLF before a delimiter belongs to the delimiter, not to the content. With boundary
        // XY and the body "--XY\r\nA: 1\r\n\r\nhi\r\n--XY--\r\n", position starts at 6, next is 16
        // and position moves to 22, where the closing "--\r\n" ends the body at 26.
        const size_t next = body.find("\r\n" + delimiter, position);
        if (next == std::string::npos) return {};
        const std::string part = body.substr(position, next - position);
        const size_t split = part.find("\r\n\r\n");
        if (split == std::string::npos) return {};
        parts.push_back({part.substr(0, split), part.substr(split + 4)});
        position = next + 2 + delimiter.size();
        if (body.compare(position, 4, "--\r\n") == 0) {
            if (position + 4 != body.size()) return {};
            return parts;
        }
        if (body.compare(position, 2, "\r\n") != 0) return {};
        position += 2;
    }
}

bool MakeLoopbackCertificate(const std::filesystem::path& folder,
                             std::filesystem::path& certificate, std::filesystem::path& key,
                             std::string& error) {
    certificate = folder / "loopback.crt";
    key = folder / "loopback.key";
    platform::ChildProcessRequest request;
    request.arguments = {"openssl",
                         "req",
                         "-x509",
                         "-newkey",
                         "ec",
                         "-pkeyopt",
                         "ec_paramgen_curve:prime256v1",
                         "-nodes",
                         "-days",
                         "2",
                         "-subj",
                         "/CN=127.0.0.1",
                         "-addext",
                         "subjectAltName=IP:127.0.0.1",
                         "-keyout",
                         key.string(),
                         "-out",
                         certificate.string()};
    // The loop has no early exit, so the last folder holding the tool wins; if none does, the bare
    // name stays.
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        std::filesystem::path tool = std::filesystem::path(folder) / "openssl";
        if (std::filesystem::exists(tool)) request.arguments[0] = tool.string();
    }
    request.timeLimitSeconds = 30;
    platform::ChildProcessResult result = platform::RunChildProcess(request);
    error = result.startError + result.errorOutput;
    return result.started && result.exitCode == 0;
}

TlsTestServer::TlsTestServer(const std::filesystem::path& certificate,
                             const std::filesystem::path& key) {
    // A client that gives up mid-answer must not end the test program.
    ::signal(SIGPIPE, SIG_IGN);
    // Each early return below leaves listener_ at -1, so running() reports false and no thread has
    // been started.
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr) return;
    context_ = context;
    if (SSL_CTX_use_certificate_file(context, certificate.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1) {
        return;
    }
    // Non-blocking, so that accept4 returns at once if a client vanishes after poll reported it;
    // otherwise the loop could hang and miss stop_.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in address is 0, which lets the system choose a free one; getsockname then reads it
    // back.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener >= 0) ::close(listener);
        return;
    }
    listener_ = listener;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread(&TlsTestServer::AcceptLoop, this);
}

TlsTestServer::~TlsTestServer() {
    stop_ = true;
    // The acceptor must be joined first, since it appends to connections_. The context is freed
    // last because connection threads create their TLS objects from it.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    if (listener_ >= 0) ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string TlsTestServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TlsTestServer::Answer(const std::string& path, std::vector<CannedResponse> responses) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the list is replaced, not the hit count: after two requests to the path, a new list
    // starts at its third entry.
    answers_[path] = std::move(responses);
}

int TlsTestServer::Hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[path];
}

std::string TlsTestServer::LastRequest(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastRequests_[path];
}

CannedResponse TlsTestServer::Next(const std::string& path, std::string request) {
    std::lock_guard<std::mutex> lock(mutex_);
    lastRequests_[path] = std::move(request);
    int hit = hits_[path]++;
    auto found = answers_.find(path);
    if (found == answers_.end() || found->second.empty()) return {HttpAnswer(404, "")};
    const auto& list = found->second;
    // With two responses, requests one, two and three get entries 0, 1 and 1. The empty check
    // above keeps size() - 1 from wrapping around.
    return list[std::min<size_t>(static_cast<size_t>(hit), list.size() - 1)];
}

void TlsTestServer::AcceptLoop() {
    while (!stop_) {
        pollfd entry = {listener_, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        connections_.emplace_back(&TlsTestServer::Serve, this, connection);
    }
}

void TlsTestServer::Serve(int connection) {
    timeval limit = {5, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    SSL* tls = SSL_new(static_cast<SSL_CTX*>(context_));
    SSL_set_fd(tls, connection);
    if (SSL_accept(tls) == 1) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            int got = SSL_read(tls, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        const size_t headEnd = request.find("\r\n\r\n");
        // A head of 40 bytes with Content-Length 10 gives 40 + 4 + 10 = 54. The first loop may
        // already have read part of the body, so the total size is compared.
        const size_t wanted = headEnd == std::string::npos
                                  ? 0
                                  : headEnd + 4 + ContentLength(request.substr(0, headEnd));
        while (request.size() < wanted) {
            int got = SSL_read(tls, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        // "GET /path HTTP/1.1"
        size_t start = request.find(' ');
        size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end != std::string::npos) {
            std::string path = request.substr(start + 1, end - start - 1);
            CannedResponse answer = Next(path, std::move(request));
            const auto until = std::chrono::steady_clock::now() + answer.delay;
            // Sleeping in short slices lets the destructor end a long delay early.
            while (!stop_ && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (!stop_ && !answer.drop &&
                SSL_write(tls, answer.bytes.data(), static_cast<int>(answer.bytes.size())) > 0) {
                // The close notice tells the client that the answer is complete, which matters
                // when no length was sent.
                SSL_shutdown(tls);
            }
        }
    }
    // SSL_free does not close a descriptor given by SSL_set_fd, hence the separate close.
    SSL_free(tls);
    ::close(connection);
}

}  // namespace test_support
