// "Paste as File" and "Paste as ITF-File": the clipboard's picture or text becomes a file in
// the download directory, inserted before the selection as a file item.
#include "editing/ed_rec.h"
#include "editing/paste/address_recognition.h"
#include "editing/paste/paste_in_proc.h"
#include "html/text_conversions.h"
#include "html/text_lines.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "settings/settings.h"
#include "tree/tree.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

std::string fileNameOf(const std::string& path) {
    // Only '/' separates folders here: "d/e/f.png" gives "f.png".
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withoutExtension(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    // A leading dot is not an extension: ".cfg" stays whole, and "a.b.png" gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A colour sample text names its file only when it is nothing but the sample: a text that
// could name another folder does not.
bool namesColourSampleFile(const std::string& text) {
    // The trimmed text becomes the file name later, so besides "cl-" and isColourSample it may
    // hold no slash, backslash, NUL, CR or LF.
    const std::string sample = trimmed(text);
    return sample.compare(0, 3, "cl-") == 0 && isColourSample(sample) &&
           sample.find_first_of(std::string("/\\\0\r\n", 5)) == std::string::npos;
}

}  // namespace

bool Paster::fileIsNew(const std::string& path) {
    // A folder of that name blocks the path just as a file does. The message shows the path that
    // is taken.
    if (!fileExists(path) && !folderExists(path)) return true;
    sound(Sound::Warning);
    m_ui.message("file already exists:\r\r" + path);
    return false;
}

bool Paster::insertFile(const std::string& path, TreeNode* target, bool itf, int flags,
                        bool colourSample) {
    // The flags and the colour-sample mark live in members only for this one wi_pasteInProc call.
    // They are reset afterwards, so a later paste does not inherit them.
    m_fileFlags = flags;
    m_colourSample = colourSample;
    const bool inserted = wi_pasteInProc(PasteList{{path}, true}, target, false, true, itf);
    m_fileFlags = 0;
    m_colourSample = false;
    return inserted;
}

bool Paster::pasteAsFile(const ClipboardContent& content, bool itf) {
    TreeNode* target = m_tree.selected();
    // "Paste as ITF-File" needs text; the plain form takes a picture or text.
    const bool usable =
        itf ? !content.text.empty() : !content.text.empty() || !content.picture.empty();
    // The file item goes in before the target, so the target needs a parent.
    if (!target || target->data() <= 0 || !target->parent() || !usable) {
        sound(Sound::Warning);
        return false;
    }
    const std::string& folder = m_settings.down;
    if (folder.empty() || !folderExists(folder)) {
        sound(Sound::Warning);
        m_ui.message("Download Directory not found:\r" + folder + "\r\r" +
                     "redefine in main menu 'settings'");
        return false;
    }
    // A picture is preferred over text, except for ITF.
    if (!itf && !content.picture.empty()) return pastePictureFile(content, target);
    return pasteTextFile(content.text, itf, target);
}

bool Paster::copyOriginalFile(const std::string& source, TreeNode* target) {
    const std::string copy = m_settings.down + "/" + fileNameOf(source);
    // The copy keeps the source's name in the download directory and is refused when that name is
    // already used.
    if (!fileIsNew(copy)) return false;
    if (!m_shell.copyFile(source, copy, false)) return false;
    // Undoing the paste offers to delete the copy again.
    return insertFile(copy, target, false, edFileCopied, false);
}

bool Paster::pastePictureFile(const ClipboardContent& content, TreeNode* target) {
    const std::string extension = m_options.pngImages ? ".png" : ".bmp";
    const std::string& folder = m_settings.down;
    std::string question = "Create and insert image file?";
    bool colourSample = false;
    std::string path;
    // When the clipboard also lists an existing file, the user may copy that file itself. With No,
    // the picture is written under the source's name with the chosen extension.
    if (!content.files.empty() && fileExists(content.files[0])) {
        const std::string& source = content.files[0];
        if (m_ui.ask("Copy original file?", "Copy File?", Buttons::YesNo, Answer::Yes) ==
            Answer::Yes)
            return copyOriginalFile(source, target);
        path = folder + "/" + withoutExtension(fileNameOf(source)) + extension;
    } else if (namesColourSampleFile(content.text)) {
        colourSample = true;
        question = "create and insert colorSample as file?";
        // The trimmed sample text is the file name, for example "cl-…" plus ".png".
        path = folder + "/" + trimmed(content.text) + extension;
    } else {
        // With neither a file nor a colour sample, the name is "paste-" plus a time stamp.
        path = folder + "/paste-" + dateStamp(m_clock.now(), true, true, false) + extension;
    }
    // The existence check comes before the question, so the user is not asked about a file that
    // cannot be made.
    if (!fileIsNew(path)) return false;
    if (m_ui.ask(question, "Create File?", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return false;
    if (!writeFileAtomically(path, content.picture)) {
        m_ui.message("cant create file path = " + path);
        return false;
    }
    return insertFile(path, target, false, 0, colourSample);
}

bool Paster::pasteTextFile(const std::string& text, bool itf, TreeNode* target) {
    const std::string& folder = m_settings.down;
    const std::string stamp = dateStamp(m_clock.now(), true, true, false);
    std::vector<std::string> lines = splitLines(text).lines;
    // An options text with "[t2h_options]" on its first line is written unchanged as
    // "t2h_opt__<stamp>.i2h.txt". It is not asked about and goes in as a plain file item, even for
    // ITF.
    if (!lines.empty() && trimmed(lines[0]) == "[t2h_options]") {
        const std::string path = folder + "/t2h_opt__" + stamp + ".i2h.txt";
        if (!fileIsNew(path)) return false;
        if (!writeFileAtomically(path, text)) {
            m_ui.message("cant create file path = " + path);
            return false;
        }
        return insertFile(path, target, false, 0, false);
    }
    std::string bytes = text;
    // For ITF the lines pass through embedHtmlParticles, and each reported problem is shown with a
    // warning. The file then holds the resulting lines joined by CRLF, with a final CRLF.
    if (itf) {
        ParticleResult embedded = embedHtmlParticles(lines);
        for (const std::string& problem : embedded.messages) {
            sound(Sound::Warning);
            m_ui.message(problem);
        }
        lines = std::move(embedded.lines);
        bytes = joinCrLf(lines) + "\r\n";
    }
    // The line count in the question is the one after embedding.
    if (m_ui.ask("Create " + std::string(itf ? "ITF-File" : "text-file") + " with " +
                     std::to_string(lines.size()) + " lines?",
                 "Create File?", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return false;
    std::string extension = itf ? ".itf.txt" : ".txt";
    // Only a plain text whose first line starts with "<?xml" is offered ".xml"; the default is
    // Yes.
    if (!itf && !lines.empty() && lines[0].compare(0, 5, "<?xml") == 0 &&
        m_ui.ask("Create as XML-file?", "XML-File?", Buttons::YesNo, Answer::Yes) == Answer::Yes)
        extension = ".xml";
    const std::string path = folder + "/paste-" + stamp + extension;
    if (!fileIsNew(path)) return false;
    if (!writeFileAtomically(path, bytes)) {
        m_ui.message("cant create file path = " + path);
        return false;
    }
    // `itf` is passed on, so an ITF file is inserted as such.
    return insertFile(path, target, itf, 0, false);
}

}  // namespace quib
