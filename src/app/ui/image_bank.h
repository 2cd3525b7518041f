#pragma once
// Every picture the program's windows draw, held by one object made at start-up: the type
// icons at the tree's sizes (16, 20) and the pad's (32, 48), each with its double for dense
// screens, drawn by quib-icongen into the data folder (one strip file per size); the link overlay;
// the desktop's file icons handed out as image indexes; the pad's header and scroller pictures and
// cursors. Pictures are read on first use and kept, so a start pays only for what it shows.
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <unordered_map>
#include <vector>

#include "model/file_icon_index.h"

namespace quib::ui {

enum class PadPicture {
    GoTree,
    Minimize,
    ListMode,
    IconMode,
    Settings,
    ScrollerTrack,
    ScrollerThumb,
    ScrollerLess,
    ScrollerMore
};
enum class PadCursor { Scroller, Zoom };

class ImageBank : public FileIconSource {
public:
    static constexpr int kTypeCount = 166;  // type ids 1..165
    static constexpr int kTreeSizes[] = {16, 20};
    static constexpr int kPadSizes[] = {32, 48};
    // Image indexes from here on are file icons of the desktop, not type ids.
    static constexpr int kFileIconBase = 200;

    // `iconFolder` holds <size>/txNNN.png and <size>/link.png; a folder without them gives a
    // bank whose type pictures are all null (the program then shows texts only).
    explicit ImageBank(const QString& iconFolder);
    ImageBank(const ImageBank&) = delete;
    ImageBank& operator=(const ImageBank&) = delete;

    // The tree's icon of image index `image` (a type id or a file icon index) at 16 and 20
    // pixels with their doubles; with overlay 1 or 2 the link mark is drawn over it. Null for
    // an index the bank does not know.
    QIcon icon(int image, int overlay) const;
    bool has(int image) const;
    // True when the type pictures were found.
    bool loaded() const { return m_loaded; }

    // One type icon `size` pixels square (a tree or pad size) for a screen of `ratio` 1 or 2:
    // the picture then has size × ratio pixels and that device pixel ratio. Null for an id
    // outside 1..165 or a size the bank does not draw.
    QPixmap typePixmap(int id, int size, bool link, int ratio = 1) const;
    // The same at both ratios, for widgets that leave the choice to the screen.
    QIcon typeIcon(int id, int size, bool link) const;

    QPixmap padPicture(PadPicture which, int ratio = 1) const;
    QCursor padCursor(PadCursor which) const;

    // FileIconSource: the desktop icon for a kind of file, as a new image index.
    int addExtensionIcon(const std::string& extension) override;
    int addFileIcon(const std::string& path) override;

private:
    friend class TreeIconEngine;
    const QPixmap& strip(int pixels) const;
    QPixmap readPicture(int pixels, int id, bool link) const;
    QPixmap overlay(int pixels) const;
    int addFileIconPicture(const QIcon& icon);

    QString m_folder;
    bool m_loaded = false;
    mutable std::unordered_map<int, QPixmap> m_pictures;  // key: see pictureKey()
    mutable std::unordered_map<int, QPixmap> m_overlays;  // by pixel size
    mutable std::unordered_map<int, QPixmap> m_strips;    // by pixel size
    mutable std::vector<QIcon> m_treeIcons;               // plain, then linked, by type id
    std::vector<QIcon> m_fileIcons;                       // index - kFileIconBase
};

}  // namespace quib::ui
