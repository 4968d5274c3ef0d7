// The reachability probe against a tiny HTTP server on 127.0.0.1 run by the test itself (no outside network).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/runtime/World.h"
#include "toolkit/CoroutineTemplate.h"

namespace {

// Answers one request with a fixed status, or (status 0) accepts and stays silent. Every wait is bounded.
class LoopbackServer {
public:
    // Port 0 lets the system pick a free port, which getsockname then reads back for url(). The
    // socket is listening before the thread starts, so a client that connects before accept runs
    // is queued and not refused.
    explicit LoopbackServer(int status) : status_(status) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(listener_, 1);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The flag has to be set before the join, since a silent server loops until it sees it.
        // The listener is closed last because the thread may still be polling it.
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/echo"; }
    // The request line received, once the thread is done with it.
    std::string requestLine() {
        // Joining makes request_ complete and visible to this thread. The empty thread put in its
        // place keeps thread_ joinable, because the destructor joins again and joining a finished
        // handle throws. Call this only with a non-zero status: a silent server's thread runs
        // until the destructor sets stop_.
        thread_.join();
        thread_ = std::thread([] {});
        return request_;
    }

private:
    // Waits in slices of 50 ms, at most 100 of them, so about 5 s in total, and notices stop_
    // between slices. A closed connection also counts as readable; recv then returns 0 and ends
    // the read loop.
    bool WaitReadable(int fd) {
        for (int i = 0; i < 100 && !stop_; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) return true;
        }
        return false;
    }
    void Serve() {
        if (!WaitReadable(listener_)) return;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string received;
        char buffer[1024];
        // TCP may deliver the request in pieces, so they are gathered until the blank line that
        // ends the headers.
        while (received.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            received.append(buffer, static_cast<size_t>(n));
        }
        request_ = received.substr(0, received.find("\r\n"));
        if (status_ != 0) {
            const std::string response = "HTTP/1.1 " + std::to_string(status_) +
                                         " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            // MSG_NOSIGNAL turns a write to a connection the client has already closed into an
            // error return; otherwise SIGPIPE could end the whole test process.
            send(client, response.data(), response.size(), MSG_NOSIGNAL);
        } else {
            while (!stop_) WaitReadable(client);  // silent until the test ends
        }
        close(client);
    }

    int status_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    // Written by the server thread without a lock, so it may be read only after a join.
    std::string request_;
    std::thread thread_;
};

class ConnectionProbe : public ::testing::Test {
protected:
    ConnectionProbe() {
        world.scenes.CreateScene("test");
        host = world.CreateObject("host")->AddComponent<engine::Component>();
    }
    // Steps frames until the probe answers; the bound is only a safety net for a broken probe.
    std::optional<bool> Check(const std::string& url, float timeout) {
        // Empty means no answer yet, which keeps a probe that never calls back apart from one that
        // reports false.
        std::optional<bool> result;
        CoroutineTemplate::CheckInternetConnection(host, [&](bool ok) { result = ok; }, timeout, url);
        // The limit is wall-clock time and not a number of frames, since the reply comes over a
        // real socket, however fast the frames are stepped.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!result && std::chrono::steady_clock::now() < giveUp) world.Step();
        return result;
    }

    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    engine::Component* host = nullptr;
};

TEST_F(ConnectionProbe, OnlyStatus200CountsAsReachable) {
    struct Case {
        int status;
        bool reachable;
    };
    for (const Case& c : {Case{200, true}, Case{204, false}, Case{404, false}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        // A server answers a single connection, so each case gets its own, on its own port.
        LoopbackServer server(c.status);
        EXPECT_EQ(Check(server.url(), 5), std::optional<bool>(c.reachable));
        EXPECT_EQ(server.requestLine(), "HEAD /echo HTTP/1.1");
    }
}

TEST_F(ConnectionProbe, RefusedOrSilentServerIsUnreachable) {
    // Binding a socket and closing it without ever calling listen yields a port number where a
    // connection should be refused at once, so the 5 s timeout isn't what decides this case.
    int port = 0;
    {
        // A port that was just free and has no listener.
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        close(s);
    }
    EXPECT_EQ(Check("http://127.0.0.1:" + std::to_string(port) + "/", 5), std::optional<bool>(false));

    // Here the connection succeeds but no reply comes, so the answer has to come from the probe's
    // own 0.2 s timeout.
    LoopbackServer silent(0);
    EXPECT_EQ(Check(silent.url(), 0.2f), std::optional<bool>(false));
}

TEST_F(ConnectionProbe, EchoServerIsASettingWithADefault) {
    // The default is static and outlasts this test, so it is kept here and put back before the
    // result is checked.
    const std::string original = CoroutineTemplate::DefaultEchoServer();
    EXPECT_FALSE(original.empty());
    LoopbackServer server(200);
    CoroutineTemplate::SetDefaultEchoServer(server.url());
    std::optional<bool> result;
    // Leaves out both the timeout and the address, so the request reaches the local server only if
    // the probe uses the new default.
    CoroutineTemplate::CheckInternetConnection(host, [&](bool ok) { result = ok; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < giveUp) world.Step();
    CoroutineTemplate::SetDefaultEchoServer(original);
    EXPECT_EQ(result, std::optional<bool>(true));
}

}  // namespace
