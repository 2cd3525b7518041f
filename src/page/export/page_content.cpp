// What a row shows: files, images, web and mail addresses, particles and the parent's own text,
// and the file references those write.
#include <algorithm>
#include <filesystem>

#include "html/text_conversions.h"
#include "model/type_ids.h"
#include "page/export/page_core.h"
#include "util/file_address.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

// All backslashes become slashes, as browsers expect in references.
std::string slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Both slash kinds count, so Windows and URL-style paths both give their last part.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only '/' separates here: a path without one, such as "page.html", gives ".".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

// The result is an escaped reference for `path`. `*copied` reports a reference relative to the
// page, whether from a copy or a picture beside the page.
std::string CoreBuilder::fileReference(const std::string& path, bool* copied) {
    *copied = false;
    const bool image = isImagePath(path);
    const std::string lower = lowerAscii(path);
    // A ".txt" file counts as a text file unless it is an options file.
    const bool textFile = endsWithText(lower, ".txt") && !containsText(lower, kOptionsFileMark);
    // Copies are made only when writing to a file, and only for the kinds their options allow.
    const bool copy = m_context.toFile && ((m_o.on(kOptImageLocal8Copy) && image) ||
                                           (m_o.on(kOptTxtLocal8Copy) && textFile));
    if (!m_o.on(kOptTxFile2Link) && !copy) {
        // A picture beside or below the page is linked relative to it: the page and its
        // pictures move together.
        const std::string folder = folderOf(m_context.target) + "/";
        // For example, with target "C:/site/page.html" and path "C:/site/img/a.png", the result is
        // "img/a.png" and `copied` is set. The comparison is on raw text and case-sensitive. Any
        // other path is returned with slashes but unescaped.
        if (!image || !m_context.toFile || path.compare(0, folder.size(), folder) != 0 ||
            path.size() == folder.size())
            return slashes(path);
        *copied = true;  // a reference relative to the page, as a copy's is
        return urlEscape(slashes(path.substr(folder.size())), false);
    }
    std::string ref;
    // In memory output, the path is kept absolute, since there is no page folder to be relative
    // to.
    if (!m_context.toFile) {
        ref = path;
    } else if (copy) {
        const std::string name = baseName(path);
        // A missing file is reported but keeps its own path as the reference.
        if (!fileExists(path)) {
            m_ui.beep();
            m_ui.message("file not found:\r\r" + path);
            ref = path;
        } else if (name.empty() || name == "." || name == "..") {
            ref = path;
        } else {
            bool needsCopy = false;
            // The (source, copy name) pair is queued for copying only when nameFor sets
            // `needsCopy`. An empty name falls back to the original path.
            const std::string copyName =
                m_copyNames.nameFor(folderOf(m_context.target), path, &needsCopy);
            if (copyName.empty()) {
                ref = path;
            } else {
                if (needsCopy) m_copies.emplace_back(path, copyName);
                ref = copyName;
                *copied = true;
            }
        }
    } else {
        std::error_code ec;
        // lexically_relative works on path text alone. An empty result, as with different roots,
        // keeps the absolute path.
        const auto relative =
            std::filesystem::path(path).lexically_relative(folderOf(m_context.target));
        ref = relative.empty() || ec ? path : relative.string();
    }
    return urlEscape(slashes(ref), false);
}

std::string CoreBuilder::imageTag(const std::string& ref, bool hspace) const {
    const std::string border = m_o.on(kOptImageFrame) ? "border: 2px solid;" : "border: 0px;";
    // The hspace variant adds 4 pixels of horizontal space. contentOf uses it only for an image
    // child shown as a link.
    if (hspace)
        return "<img style=\"" + border + "\" alt=\"\" src=\"" +
               escapeMarkup(ref, kQuotedValueReserved) + "\" hspace=\"4\" vspace=\"0\">";
    return "<img style=\"" + border + "\" alt=\"\" src=\"" +
           escapeMarkup(ref, kQuotedValueReserved) + "\">";
}

namespace {

// The reference as a browser reads it: tabs and line breaks dropped anywhere, controls and
// blanks dropped in front ("java\tscript:" is a script address to it).
std::string asBrowserReads(const std::string& ref) {
    // For example, " \tjava\tscript:x" reads as "javascript:x".
    std::string out;
    for (char c : ref) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (out.empty() && static_cast<unsigned char>(c) <= 0x20) continue;
        out += c;
    }
    return out;
}

bool isSlash(char c) {
    return c == '/' || c == '\\';
}

// A file reference as a link target, or empty when it must stay text: only web, mail and
// FTP addresses, a "file:" address of a local path and paths (relative ones as they are)
// become links; a script, data or any other address never does.
std::string hrefOf(const std::string& ref, bool asIs) {
    // The scheme is judged on what the browser reads, but the original `ref` is what gets
    // returned.
    const std::string seen = asBrowserReads(ref);
    if (seen.empty()) return {};
    const std::string scheme = addressScheme(seen);
    if (scheme.empty()) {
        // "//host/x" is a web address to a browser, unless made a file address here.
        const bool otherHost = seen.size() > 1 && isSlash(seen[0]) && isSlash(seen[1]);
        if (asIs || seen[0] != '/') return otherHost ? std::string() : ref;
        return "file://" + ref;
    }
    if (scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "ftp") return ref;
    // Any other scheme, such as "javascript" or "data", stays text.
    if (scheme != "file") return {};
    std::string anchor;
    const std::string path = fileAddressPath(seen, &anchor);
    // A file address is rebuilt from its decoded path and anchor. One without a path stays text.
    return path.empty() ? std::string() : fileAddressOf(path, anchor);
}

// `inner` as a link to `href`; as it is when there is no link target.
std::string linked(const std::string& href, const std::string& inner, bool newWindow) {
    if (href.empty()) return inner;
    return "<a href=\"" + escapeMarkup(href, kQuotedValueReserved) +
           (newWindow ? "\" target=\"_blank\">" : "\">") + inner + "</a>";
}

}  // namespace

// The row's cell content is returned with its closing tags. `*noRow` is set, with an empty result,
// when the item shows no row at all.
std::string CoreBuilder::contentOf(const Shown& shown, bool* noRow) {
    *noRow = false;
    const PageItem& item = shown.item;
    const bool asIs = m_o.on(kOptTxFile2Link);
    if (item.type() == kTxInternet) {
        EntityOptions query;
        query.queryMode = true;
        return "<a href=\"http://" +
               escapeMarkup(encodeEntities(item.text, query), kQuotedValueReserved) +
               "\" target=\"_blank\">" + encodeEntities(item.text) + "</a></td></tr>";
    }
    if (item.type() == txMailto)
        return "<a href=\"mailto:" + escapeMarkup(encodeEntities(item.text), kQuotedValueReserved) +
               "\" target=\"_blank\">" + encodeEntities(item.text) + "</a></td></tr>";
    if (isFileItem(item)) {
        const std::string& path = item.text;
        // A particle file's content goes into the page unescaped. A read failure gives an empty
        // cell.
        if (m_o.on(kOptHtmlParticle) && isParticleItem(item)) {
            std::string particle;
            if (!fileExists(path) || !readWholeFile(path, particle)) {
                m_ui.beep();
                m_ui.message("File not found (htmlParticle): \r\r" + path);
                return "</td></tr>\r\n";
            }
            return particle + "</td></tr>\r\n";
        }
        const bool image = isImagePath(path);
        if (image && m_o.on(kOptImages)) {
            bool copied = false;
            const std::string ref = fileReference(path, &copied);
            const std::string href = hrefOf(ref, asIs || copied);
            if (href.empty()) return encodeEntities(path) + "</td></tr>";
            // The image stays unlinked when ImageLink is off, or when neither TxFiles nor
            // TxFilesFirst is set.
            const bool plain =
                (!m_o.on(kOptTxFiles) && !m_o.on(kOptTxFilesFirst)) || !m_o.on(kOptImageLink);
            if (plain) return imageTag(href, false) + "</td></tr>";
            return linked(href, imageTag(href, false), true) + "</td></tr>";
        }
        // Non-image files make rows only with TxFiles on; an options file never does.
        if (!m_o.on(kOptTxFiles) || isOptionsFileItem(item)) {
            *noRow = true;
            return {};
        }
        bool copied = false;
        const std::string ref = fileReference(path, &copied);
        const std::string text =
            (copied || asIs) ? "local - [" + encodeEntities(ref) + "]" : encodeEntities(path);
        // Audio and video links open in the same window; all other files open in a new one.
        return linked(hrefOf(ref, asIs || copied), text, !isAudioVideoPath(path)) +
               "</td></tr>\r\n";
    }
    // An item with an image child shows that image. Its own text follows on a new line unless
    // ImagePure is set; with TxFile2Link, the reference replaces the text.
    if (shown.imageFirst != kNoChild) {
        const std::string& path = shown.kids[shown.imageFirst].text;
        bool copied = false;
        const std::string ref = fileReference(path, &copied);
        const std::string href = hrefOf(ref, asIs || copied);
        const bool plain =
            !m_o.on(kOptImageLink) || (!m_o.on(kOptTxFiles) && !m_o.on(kOptTxFilesFirst));
        std::string out;
        if (href.empty()) {
            out = encodeEntities(path);
        } else if (plain) {
            out = imageTag(ref, false);
        } else {
            out = linked(href, imageTag(href, true), true);
        }
        if (m_o.on(kOptImagePure)) return out + "</td></tr>";
        if (asIs) return out + "<br>local - [" + encodeEntities(ref) + "]</td></tr>";
        return out + "<br>" + encodeEntities(item.text) + "</td></tr>";
    }
    // A link item makes no row unless QuibLinks is on.
    if (shown.isLink && !m_o.on(kOptQuibLinks)) {
        *noRow = true;
        return {};
    }
    // The parent's text as a link to its first file or web address child.
    if (m_o.on(kOptTxFilesFirst)) {
        const std::vector<PageItem>* kids = &shown.kids;
        std::vector<PageItem> originKids;
        // These music types take their origin's children only under Mp3LinkAsCall; other links
        // need LinkTxFilesFirst.
        const bool music = item.type() == 56 || item.type() == txNoteMusikMedium ||
                           item.type() == 59 || item.type() == 127;
        if (shown.isLink &&
            (m_o.on(kOptLinkTxFilesFirst) || (m_o.on(kOptMp3LinkAsCall) && music))) {
            PageItem origin;
            if (m_items.originOf(item, origin)) {
                originKids = m_items.children(origin);
                kids = &originKids;
            }
        }
        const size_t file = firstFileChild(*kids);
        // With Images on, an image as the first file is not used as the link, and the row falls
        // through to the web or plain forms.
        if (file != kNoChild && !(m_o.on(kOptImages) && isImagePath((*kids)[file].text))) {
            const std::string& path = (*kids)[file].text;
            bool copied = false;
            const std::string href = hrefOf(fileReference(path, &copied), asIs || copied);
            return linked(href, shown.html, !isAudioVideoPath(path)) + "</td></tr>\r\n";
        }
    }
    if (m_o.on(kOptInternetFirst)) {
        const std::vector<PageItem>* kids = &shown.kids;
        std::vector<PageItem> originKids;
        if (shown.isLink && m_o.on(kOptLinkInternetFirst)) {
            PageItem origin;
            if (m_items.originOf(item, origin)) {
                originKids = m_items.children(origin);
                kids = &originKids;
            }
        }
        size_t web = kNoChild;
        // Only a web address in the first or second child position links the parent's text.
        if (!kids->empty() && (*kids)[0].type() == kTxInternet)
            web = 0;
        else if (kids->size() > 1 && (*kids)[1].type() == kTxInternet)
            web = 1;
        if (web != kNoChild) {
            EntityOptions query;
            query.queryMode = true;
            return "<a href=\"http://" +
                   escapeMarkup(encodeEntities((*kids)[web].text, query), kQuotedValueReserved) +
                   "\" target=\"_blank\">" + shown.html + "</a></td></tr>";
        }
    }
    // With no link found, the row shows the parent's own prepared text.
    return shown.html + "</td></tr>\r\n";
}

}  // namespace quib
