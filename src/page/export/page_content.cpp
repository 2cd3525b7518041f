// What a row shows: files, images, web and mail addresses, particles and the parent's own text,
// and the file references those write.
#include <algorithm>
#include <filesystem>

#include "html/text_conversions.h"
#include "model/type_ids.h"
#include "page/export/page_core.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

std::string slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool fileIsNewer(const std::string& source, const std::string& target) {
    std::error_code ec;
    const auto s = std::filesystem::last_write_time(source, ec);
    if (ec) return false;
    const auto t = std::filesystem::last_write_time(target, ec);
    return ec || s > t;
}

}  // namespace

std::string CoreBuilder::fileReference(const std::string& path, bool* copied) {
    *copied = false;
    const bool image = isImagePath(path);
    const std::string lower = lowerAscii(path);
    const bool textFile = endsWithText(lower, ".txt") && !containsText(lower, kOptionsFileMark);
    const bool copy = m_context.toFile && ((m_o.on(kOptImageLocal8Copy) && image) ||
                                           (m_o.on(kOptTxtLocal8Copy) && textFile));
    if (!m_o.on(kOptTxFile2Link) && !copy) return slashes(path);
    std::string ref;
    if (!m_context.toFile) {
        ref = path;
    } else if (copy) {
        const std::string name = baseName(path);
        if (!fileExists(path)) {
            m_ui.beep();
            m_ui.message("file not found:\r\r" + path);
            ref = path;
        } else if (name.empty() || name == "." || name == "..") {
            ref = path;
        } else {
            const std::string destination = folderOf(m_context.target) + "/" + name;
            if (!fileExists(destination) || fileIsNewer(path, destination))
                m_copies.emplace_back(path, name);
            ref = name;
            *copied = true;
        }
    } else {
        std::error_code ec;
        const auto relative =
            std::filesystem::path(path).lexically_relative(folderOf(m_context.target));
        ref = relative.empty() || ec ? path : relative.string();
    }
    return urlEscape(slashes(ref), false);
}

std::string CoreBuilder::imageTag(const std::string& ref, bool hspace) const {
    const std::string border = m_o.on(kOptImageFrame) ? "border: 2px solid;" : "border: 0px;";
    if (hspace)
        return "<img style=\"" + border + "\" alt=\"\" src=\"" +
               escapeMarkup(ref, kQuotedValueReserved) + "\" hspace=\"4\" vspace=\"0\">";
    return "<img style=\"" + border + "\" alt=\"\" src=\"" +
           escapeMarkup(ref, kQuotedValueReserved) + "\">";
}

namespace {

// A file reference as a link target: relative references stay as they are.
std::string hrefOf(const std::string& ref, bool asIs) {
    if (asIs || ref.empty() || ref[0] != '/') return ref;
    return "file://" + ref;
}

}  // namespace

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
            const bool plain =
                (!m_o.on(kOptTxFiles) && !m_o.on(kOptTxFilesFirst)) || !m_o.on(kOptImageLink);
            if (plain) return imageTag(hrefOf(ref, asIs || copied), false) + "</td></tr>";
            return "<a href=\"" + escapeMarkup(hrefOf(ref, asIs || copied), kQuotedValueReserved) +
                   "\" target=\"_blank\">" + imageTag(hrefOf(ref, asIs || copied), false) +
                   "</a></td></tr>";
        }
        if (!m_o.on(kOptTxFiles) || isOptionsFileItem(item)) {
            *noRow = true;
            return {};
        }
        bool copied = false;
        const std::string ref = fileReference(path, &copied);
        const std::string href = escapeMarkup(hrefOf(ref, asIs || copied), kQuotedValueReserved);
        std::string out = isAudioVideoPath(path) ? "<a href=\"" + href + "\">"
                                                 : "<a href=\"" + href + "\" target=\"_blank\">";
        out += (copied || asIs) ? "local - [" + encodeEntities(ref) + "]" : encodeEntities(path);
        return out + "</a></td></tr>\r\n";
    }
    if (shown.imageFirst != kNoChild) {
        const std::string& path = shown.kids[shown.imageFirst].text;
        bool copied = false;
        const std::string ref = fileReference(path, &copied);
        const bool plain =
            !m_o.on(kOptImageLink) || (!m_o.on(kOptTxFiles) && !m_o.on(kOptTxFilesFirst));
        std::string out;
        if (plain) {
            out = imageTag(ref, false);
        } else {
            out = "<a href=\"" + escapeMarkup(hrefOf(ref, asIs || copied), kQuotedValueReserved) +
                  "\" target=\"_blank\">" + imageTag(hrefOf(ref, asIs || copied), true) + "</a>";
        }
        if (m_o.on(kOptImagePure)) return out + "</td></tr>";
        if (asIs) return out + "<br>local - [" + encodeEntities(ref) + "]</td></tr>";
        return out + "<br>" + encodeEntities(item.text) + "</td></tr>";
    }
    if (shown.isLink && !m_o.on(kOptQuibLinks)) {
        *noRow = true;
        return {};
    }
    // The parent's text as a link to its first file or web address child.
    if (m_o.on(kOptTxFilesFirst)) {
        const std::vector<PageItem>* kids = &shown.kids;
        std::vector<PageItem> originKids;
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
        if (file != kNoChild && !(m_o.on(kOptImages) && isImagePath((*kids)[file].text))) {
            const std::string& path = (*kids)[file].text;
            bool copied = false;
            const std::string href = escapeMarkup(
                hrefOf(fileReference(path, &copied), asIs || copied), kQuotedValueReserved);
            return (isAudioVideoPath(path) ? "<a href=\"" + href + "\">"
                                           : "<a href=\"" + href + "\" target=\"_blank\">") +
                   shown.html + "</a></td></tr>\r\n";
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
    return shown.html + "</td></tr>\r\n";
}

}  // namespace quib
