#pragma once
// The engine file "_quib_search_engines.txt": plain text, one engine a line, each an address
// without scheme that ends where the search words go ("host/search?q="). Only the first five
// lines count (empty ones are skipped but still count); a line starting with "#" ends the
// list. The program data holds our own list, which the first start copies; when there is
// none the file is written with the two engines below.
#include <string>
#include <vector>

namespace quib {

class Ui;

inline constexpr const char* kEngineFileName = "_quib_search_engines.txt";
inline constexpr int kMaxEngineLines = 5;
// The first engine of the written file, and so the active engine until the user chooses.
inline constexpr const char* kDefaultEngine = "duckduckgo.com/?q=";

// The lines a missing engine file is written with.
std::vector<std::string> defaultEngineFileLines();

// The engines of the file's text (CR LF or LF lines).
std::vector<std::string> enginesOfText(const std::string& text);

// Writes the default file at `path` when nothing stands there (never replacing a file). False
// after a write error, with "Error in file: " + path shown.
bool writeEngineFileIfMissing(const std::string& path, Ui& ui);

// The engines of the file at `path`. False, with "Error in file: " + path shown (a warning
// box), when it cannot be read; `engines` is then empty.
bool readEngines(const std::string& path, std::vector<std::string>& engines, Ui& ui);

// A menu caption: the engine line up to its first "/" (its host).
std::string engineCaption(const std::string& engine);

// The engine among `engines` whose line starts with `caption`; empty when none does.
std::string engineForCaption(const std::vector<std::string>& engines, const std::string& caption);

}  // namespace quib
