#pragma once
// "Image Show ...": a folder of bitmaps shown in turn as the desktop wallpaper, every 10 s or
// every 5 minutes, with a preview of the folder's first picture.
#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace quib::ui {

class ImageWindows;

class ImageShowDialog : public QDialog {
public:
    // `windows` runs the show and outlives the dialog.
    ImageShowDialog(ImageWindows& windows, QWidget* parent);
    // The folder the dialog starts with: the last one chosen, else the image show base.
    void prepare();
    QString folder() const;
    void setFolder(const QString& folder);
    void setShortCycle(bool tenSeconds);
    // Start and Stop, as the buttons do. Start is false when the folder holds no bitmap.
    bool start();
    void stop();

private:
    void chooseFolder();
    void showPreview();

    ImageWindows& m_windows;
    QLineEdit* m_folder;
    QRadioButton* m_tenSeconds;
    QRadioButton* m_fiveMinutes;
    QLabel* m_preview;
    QLabel* m_state;
};

}  // namespace quib::ui
