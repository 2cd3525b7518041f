#pragma once
// A folder of its own for a benchmark that starts the window core: a home with a documents
// folder for the stores and an empty program data folder. Made fresh, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quib {

class BenchHome {
public:
    explicit BenchHome(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path / "data/db-defaults");
        std::filesystem::create_directories(m_path / "home/Documents");
        setenv("QUIB_DATA_DIR", (m_path / "data").c_str(), 1);
    }
    ~BenchHome() { std::filesystem::remove_all(m_path); }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;
    std::string home() const { return (m_path / "home").string(); }
    std::string store(const char* name) const { return home() + "/Documents/" + name; }

private:
    std::filesystem::path m_path;
};

}  // namespace quib
