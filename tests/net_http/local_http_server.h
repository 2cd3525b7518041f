#pragma once
// The test server (tests/support/http_test_server.py) running on 127.0.0.1 for as long as
// the test program runs: plain HTTP on one port, HTTPS on another with a certificate that
// openssl makes in a temp folder, for 127.0.0.1 and en.localhost (libcurl takes every name
// under localhost for the loopback, so tests can give a host a language code in front). The
// certificate is the CA file the tests hand to libcurl.
#include <string>

#include "support/temp_dir.h"

namespace quib::test {

class LocalHttpServer {
public:
    // Started at the first call, stopped when the program ends. ok() is false when python3
    // or openssl is missing or the server did not come up.
    static LocalHttpServer& shared();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer();

    bool ok() const { return m_port > 0 && m_tlsPort > 0; }
    // "127.0.0.1:port" + path: the address form the fetch operations take (no scheme).
    std::string address(const std::string& path) const;
    std::string tlsAddress(const std::string& path) const;
    const std::string& caFile() const { return m_caFile; }
    // A folder the server serves under /file/NAME.
    std::string filesFolder() const { return m_dir.file("files"); }

private:
    LocalHttpServer();

    TempDir m_dir;
    std::string m_caFile;
    int m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
    int m_tlsPort = 0;
};

}  // namespace quib::test
