// Fetch to file against a bare libcurl loop, both downloading the same body from the local
// test server into a file. Registered only when bench/http_fetch.sh has started the server
// and named it in QUIB_BENCH_HTTP ("127.0.0.1:port"); QUIB_BENCH_HTTP_SIZE is the body size.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "net/http/http_fetcher.h"
#include "platform/headless_ui.h"

namespace {

std::string server() {
    const char* s = std::getenv("QUIB_BENCH_HTTP");
    return s ? s : "";
}

std::string bodyPath() {
    const char* size = std::getenv("QUIB_BENCH_HTTP_SIZE");
    return std::string("/bytes?size=") + (size ? size : "209715200");
}

std::string targetFile() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/quib-http-bench-" + std::to_string(::getpid());
}

void BM_HttpFetchToFile(benchmark::State& state) {
    quib::HeadlessUi ui;
    quib::InternetOptions options;
    options.tlsFirst = false;
    quib::HttpFetcher fetcher(ui, options);
    const std::string target = targetFile();
    for (auto _ : state) {
        if (!fetcher.fi_wwwLoad(server() + bodyPath(), target, quib::FetchMode::PlainAfterTls,
                                false, false, "*/*", quib::kAgentLabelled))
            state.SkipWithError("fetch failed");
    }
    std::remove(target.c_str());
}

size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

// The anchor: libcurl's simplest use, straight into one FILE*.
void BM_HttpBareCurlLoop(benchmark::State& state) {
    const std::string url = "http://" + server() + bodyPath();
    const std::string target = targetFile();
    for (auto _ : state) {
        FILE* file = std::fopen(target.c_str(), "wb");
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
        curl_easy_cleanup(curl);
        std::fclose(file);
    }
    std::remove(target.c_str());
}

const bool registered = [] {
    if (server().empty()) return false;
    for (auto* b : {benchmark::RegisterBenchmark("BM_HttpBareCurlLoop", BM_HttpBareCurlLoop),
                    benchmark::RegisterBenchmark("BM_HttpFetchToFile", BM_HttpFetchToFile)})
        b->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    return true;
}();

}  // namespace
