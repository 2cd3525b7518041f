// The network tests' server, built into this program too; its script lies beside the tests.
#include <string>

namespace {

const char* feedTestServerScript() {
    static const std::string script = [] {
        std::string here = __FILE__;
        return here.substr(0, here.rfind('/')) + "/../support/http_test_server.py";
    }();
    return script.c_str();
}

}  // namespace

#ifndef QUIB_HTTP_TEST_SERVER
#define QUIB_HTTP_TEST_SERVER feedTestServerScript()
#endif
#include "net_http/local_http_server.cpp"
