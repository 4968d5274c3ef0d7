#include "engine/platform/HttpProbe.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

struct HttpProbe::Curl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    ~Curl() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

namespace {
void GlobalInit() {
    // curl's global set-up is not thread-safe and must run once before any handle exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpProbe::HttpProbe(const std::string& url, float timeoutSeconds) : curl_(std::make_unique<Curl>()) {
    GlobalInit();
    curl_->multi = curl_multi_init();
    curl_->easy = curl_easy_init();
    if (!curl_->multi || !curl_->easy) {
        Log::Error("HttpProbe: cannot create a request");
        connectionError_ = true;
        done_ = true;
        return;
    }
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f));
    CURL* e = curl_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);  // HEAD
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in a game process
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_multi_add_handle(curl_->multi, e);
}

HttpProbe::~HttpProbe() = default;

bool HttpProbe::Poll() {
    if (done_) return true;
    int running = 0;
    if (curl_multi_perform(curl_->multi, &running) != CURLM_OK) {
        Finish(false);
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(curl_->multi, &queued)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl_->easy) {
            Finish(msg->data.result == CURLE_OK);
            return true;
        }
    }
    return false;
}

void HttpProbe::Finish(bool transferOk) {
    done_ = true;
    connectionError_ = !transferOk;
    if (transferOk) curl_easy_getinfo(curl_->easy, CURLINFO_RESPONSE_CODE, &status_);
    // The handles are released now: a finished probe may be kept around by its routine for a while.
    curl_.reset();
}

}  // namespace engine
