#pragma once
#include <string>
#include <vector>

namespace quib {

// The system clipboard. Texts and paths are Windows-1252; named formats carry raw bytes.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // Paths of files put on the clipboard by a file manager; empty when there are none.
    virtual std::vector<std::string> fileList() const = 0;
    virtual void setFileList(const std::vector<std::string>& paths) = 0;
    // Text for editors and the same content as files for file managers, in one content.
    virtual void setTextAndFiles(const std::string& text, const std::vector<std::string>& paths) = 0;
    // A picture as PNG bytes; empty when the clipboard holds none.
    virtual std::string picturePng() const = 0;
    // The same picture as a BMP file's bytes.
    virtual std::string pictureBmp() const = 0;
    virtual void setPicturePng(const std::string& png) = 0;
    virtual bool hasFormat(const std::string& name) const = 0;
    virtual std::string format(const std::string& name) const = 0;
    virtual void setFormat(const std::string& name, const std::string& bytes) = 0;
};

}  // namespace quib
