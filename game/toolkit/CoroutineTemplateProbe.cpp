// The reachability probe of CoroutineTemplate.
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/HttpProbe.h"
#include "toolkit/CoroutineTemplate.h"

namespace {
std::string& EchoServerSetting() {
    // Any address that answers a HEAD request with status 200 will do.
    static std::string url = "https://www.google.com/";
    return url;
}
}  // namespace

const std::string& CoroutineTemplate::DefaultEchoServer() { return EchoServerSetting(); }

void CoroutineTemplate::SetDefaultEchoServer(std::string url) { EchoServerSetting() = std::move(url); }

engine::Routine CoroutineTemplate::CheckConnection(BoolAction callback, float timeout, std::string echoServer) {
    bool result = true;
    {
        // Shared with the wait's condition, which the scheduler may keep a little longer than this frame.
        auto probe = std::make_shared<engine::HttpProbe>(echoServer, timeout);
        co_await engine::WaitUntil([probe] { return probe->Poll(); });
        result = probe->Succeeded();
    }
    if (callback) {
        callback(result);
    } else {
        engine::Log::Error("CoroutineTemplate: the connection check has no callback");
    }
}

CoroutineTemplate::Item CoroutineTemplate::CheckInternetConnection(engine::Component* host, BoolAction callback,
                                                                   float timeout, std::string echoServer) {
    return Run(host, CheckConnection(std::move(callback), timeout, std::move(echoServer)));
}
