/*
 * Builds the Image Show dialog, which keeps only the folder text, the cycle choice and a status
 * label; running the show itself is left to ImageWindows, called by Start and Stop. prepare() is
 * meant to be called before each showing: it fills an empty folder field with the show base and
 * shows whether a show is running. The preview reloads whenever the folder is set from code or the
 * chooser, or editing of the field finishes.
 */
#include "app/ui/image_show_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ui/image_windows.h"
#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"
#include "images/folder_show.h"

namespace quib::ui {

namespace {

// Cycle times in milliseconds, as startFolderShow takes them.
constexpr int kTenSeconds = 10 * 1000;
constexpr int kFiveMinutes = 5 * 60 * 1000;
constexpr int kPreviewWidth = 240, kPreviewHeight = 160;

}  // namespace

ImageShowDialog::ImageShowDialog(ImageWindows& windows, QWidget* parent)
    : QDialog(parent),
      m_windows(windows),
      m_folder(new QLineEdit),
      m_tenSeconds(new QRadioButton(uiText("10 s"))),
      m_fiveMinutes(new QRadioButton(uiText("5 min"))),
      m_preview(new QLabel),
      m_state(new QLabel) {
    setWindowTitle(uiText("Image Show"));
    auto* choose = new QPushButton(uiText("..."));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(choose);
    auto* cycleRow = new QHBoxLayout;
    cycleRow->addWidget(new QLabel(uiText("Cycle time:")));
    cycleRow->addWidget(m_tenSeconds);
    cycleRow->addWidget(m_fiveMinutes);
    cycleRow->addStretch();
    m_tenSeconds->setChecked(true);
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet("background: black; color: silver;");
    auto* start = new QPushButton(uiText("&Start"));
    auto* stop = new QPushButton(uiText("S&top"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_state, 1);
    buttons->addWidget(start);
    buttons->addWidget(stop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(cycleRow);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    // Return in the folder field shows its preview; no button takes it.
    for (QPushButton* button : {choose, start, stop}) button->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(m_folder, &QLineEdit::editingFinished, this, [this] { showPreview(); });
    connect(start, &QPushButton::clicked, this, [this] { this->start(); });
    connect(stop, &QPushButton::clicked, this, [this] { this->stop(); });
}

void ImageShowDialog::prepare() {
    // The field is filled only while empty, so a folder typed or chosen earlier survives reopening
    // the dialog.
    if (m_folder->text().isEmpty()) setFolder(pathFromCore(m_windows.showBase()));
    m_state->setText(m_windows.folderShow().running() ? uiText("running") : QString());
}

QString ImageShowDialog::folder() const {
    return m_folder->text();
}

void ImageShowDialog::setFolder(const QString& folder) {
    m_folder->setText(folder);
    showPreview();
}

void ImageShowDialog::setShortCycle(bool tenSeconds) {
    (tenSeconds ? m_tenSeconds : m_fiveMinutes)->setChecked(true);
}

void ImageShowDialog::chooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, uiText("Image Show folder"), m_folder->text());
    if (!chosen.isEmpty()) setFolder(chosen);
}

// The first bitmap in the folder's show order, scaled into the preview; reading is limited
// to the preview's size, so a huge bitmap costs little.
void ImageShowDialog::showPreview() {
    // Only files ending in .bmp or .BMP count, symbolic links are left out, and they are sorted by
    // name; the first name is previewed.
    const QStringList bitmaps =
        QDir(m_folder->text())
            .entryList({"*.bmp", "*.BMP"}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    // The old picture is cleared first, so a folder without bitmaps or an unreadable one shows
    // only its text.
    m_preview->setPixmap(QPixmap());
    if (bitmaps.isEmpty()) {
        m_preview->setText(uiText("no bitmaps"));
        return;
    }
    QImageReader reader(QDir(m_folder->text()).filePath(bitmaps.front()));
    // The size is invalid when the file's header cannot be read, and the picture is then read at
    // full size. A 1920 × 1080 bitmap is read at 240 × 135 to fit 240 × 160 with its ratio kept.
    QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        m_preview->setText(uiText("no preview"));
    else
        m_preview->setPixmap(QPixmap::fromImage(image));
}

bool ImageShowDialog::start() {
    m_windows.startFolderShow(pathToCore(m_folder->text()),
                              m_tenSeconds->isChecked() ? kTenSeconds : kFiveMinutes);
    // startFolderShow reports nothing, so whether the show started is asked afterwards; a folder
    // the show cannot start from leaves the state empty and returns false.
    const bool running = m_windows.folderShow().running();
    m_state->setText(running ? uiText("running") : QString());
    return running;
}

void ImageShowDialog::stop() {
    // This stops the window show as well as the folder show, since both share one timer.
    m_windows.stopShows();
    m_state->setText(uiText("stopped"));
}

}  // namespace quib::ui
