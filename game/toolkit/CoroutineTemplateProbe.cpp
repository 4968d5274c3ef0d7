// The reachability probe of CoroutineTemplate.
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
    // Polled once per frame: the request never blocks the frame it runs in.
    engine::HttpProbe probe(echoServer, timeout);
    while (!probe.Poll()) co_await engine::NextFrame();
    const bool result = probe.Succeeded();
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
