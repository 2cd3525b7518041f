#include "net_http/local_http_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quib::test {

LocalHttpServer& LocalHttpServer::shared() {
    static LocalHttpServer server;
    return server;
}

LocalHttpServer::LocalHttpServer() {
    std::filesystem::create_directories(filesFolder());
    const std::string cert = m_dir.file("cert.pem"), key = m_dir.file("key.pem");
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:en.localhost -keyout '" +
        key + "' -out '" + cert + "' > /dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    m_caFile = cert;

    // The server reads its standard input until it closes: when this program ends in any
    // way, even by a crash, the server ends with it.
    int out[2], in[2];
    if (::pipe(out) != 0) return;
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(in[0], STDIN_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        const std::string files = filesFolder();
        ::execlp("python3", "python3", QUIB_HTTP_TEST_SERVER, "--cert", cert.c_str(), "--key",
                 key.c_str(), "--files", files.c_str(), "--until-stdin-closes",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(in[0]);
    m_stdin = in[1];
    if (m_pid < 0) {
        ::close(out[0]);
        return;
    }
    FILE* reply = ::fdopen(out[0], "r");
    char line[128] = {};
    if (reply && std::fgets(line, sizeof line, reply))
        std::sscanf(line, "PORTS %d %d", &m_port, &m_tlsPort);
    if (reply) std::fclose(reply);
}

LocalHttpServer::~LocalHttpServer() {
    if (m_stdin >= 0) ::close(m_stdin);
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

std::string LocalHttpServer::address(const std::string& path) const {
    return "127.0.0.1:" + std::to_string(m_port) + path;
}

std::string LocalHttpServer::tlsAddress(const std::string& path) const {
    return "127.0.0.1:" + std::to_string(m_tlsPort) + path;
}

}  // namespace quib::test
