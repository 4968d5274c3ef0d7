#pragma once
// One HTTP HEAD request that answers "is this address reachable?" without blocking the frame.
//
// The request is advanced by Poll(), which never waits: call it once per frame (a timed routine does this with
// WaitUntil) until it reports the end. The timeout is wall-clock seconds from construction; curl stays inside the
// .cpp file. Main thread only; one object per request.

#include <memory>
#include <string>

namespace engine {

class HttpProbe {
public:
    // Starts a HEAD request to `url` (redirects followed), abandoned after `timeoutSeconds` (at least 1 ms).
    HttpProbe(const std::string& url, float timeoutSeconds);
    ~HttpProbe();
    HttpProbe(const HttpProbe&) = delete;
    HttpProbe& operator=(const HttpProbe&) = delete;

    // Advances the request without blocking; true once it has ended (answered, refused, failed or timed out).
    bool Poll();
    bool done() const { return done_; }
    // No answer at all: refused, unresolved, timed out, or the request could not be made.
    bool connectionError() const { return connectionError_; }
    // An answer with an error status (400 and above).
    bool protocolError() const { return status_ >= 400; }
    // The final response status, 0 when there was none.
    long status() const { return status_; }
    // Ended with no connection or protocol error and status 200.
    bool Succeeded() const { return done_ && !connectionError_ && !protocolError() && status_ == 200; }

private:
    void Finish(bool transferOk);

    struct Curl;
    std::unique_ptr<Curl> curl_;
    bool done_ = false;
    bool connectionError_ = false;
    long status_ = 0;
};

}  // namespace engine
