/*
 * Implements the core's clipboard, shell and clock interfaces on top of Qt. Text crosses between
 * the core's Windows-1252 bytes and QString through fromCore and toCore, and file names through
 * pathFromCore and pathToCore. Every clipboard setter builds a fresh QMimeData, so it replaces
 * whatever the clipboard held before. Shell file operations pass straight to the POSIX and XDG
 * helpers. The clock keeps its QTimers in a map keyed by ids that count up.
 */
#include "app/ui/qt_platform.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/ui/qt_ui.h"
#include "platform/posix_files.h"
#include "platform/xdg_folders.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"

namespace quib::ui {

namespace {

QClipboard* clipboard() { return QGuiApplication::clipboard(); }

// A string beginning with '/' is an absolute local path and becomes a file URL unchanged; anything
// else goes through QUrl::fromUserInput, which also accepts addresses typed without a scheme.
QUrl urlFor(const std::string& pathOrAddress) {
    QString s = fromCore(pathOrAddress);
    if (s.startsWith('/')) return QUrl::fromLocalFile(s);
    return QUrl::fromUserInput(s);
}

}  // namespace

std::string QtClipboard::text() const { return toCore(clipboard()->text()); }

void QtClipboard::setText(const std::string& text) { clipboard()->setText(fromCore(text)); }

// Only local-file URLs are kept, converted to the core's path form. No mime data, no URLs, or only
// remote URLs all give an empty list.
std::vector<std::string> QtClipboard::fileList() const {
    std::vector<std::string> out;
    const QMimeData* data = clipboard()->mimeData();
    if (!data || !data->hasUrls()) return out;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) out.push_back(pathToCore(url.toLocalFile()));
    return out;
}

// The clipboard takes ownership of the new QMimeData and drops its previous contents, so formats
// not set here are gone afterwards.
void QtClipboard::setFileList(const std::vector<std::string>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(pathFromCore(p));
    data->setUrls(urls);
    clipboard()->setMimeData(data);
}

// URLs and text share one QMimeData, so a receiver can take either the file list or the text.
void QtClipboard::setTextAndFiles(const std::string& text, const std::vector<std::string>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(pathFromCore(p));
    data->setUrls(urls);
    data->setText(fromCore(text));
    clipboard()->setMimeData(data);
}

namespace {

// Encodes the clipboard image into `format` in memory; with no image on the clipboard the result
// is an empty string.
std::string clipboardPicture(const char* format) {
    QImage image = clipboard()->image();
    if (image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

}  // namespace

std::string QtClipboard::picturePng() const { return clipboardPicture("PNG"); }

std::string QtClipboard::pictureBmp() const { return clipboardPicture("BMP"); }

void QtClipboard::setPicturePng(const std::string& png) {
    QImage image;
    image.loadFromData(QByteArray::fromStdString(png), "PNG");
    clipboard()->setImage(image);
}

bool QtClipboard::hasFormat(const std::string& name) const {
    const QMimeData* data = clipboard()->mimeData();
    return data && data->hasFormat(QString::fromStdString(name));
}

// QMimeData::data returns empty bytes for an absent format, so only hasFormat() tells a missing
// format from an empty payload.
std::string QtClipboard::format(const std::string& name) const {
    const QMimeData* data = clipboard()->mimeData();
    return data ? data->data(QString::fromStdString(name)).toStdString() : std::string();
}

void QtClipboard::setFormat(const std::string& name, const std::string& bytes) {
    auto* data = new QMimeData;
    data->setData(QString::fromStdString(name), QByteArray::fromStdString(bytes));
    clipboard()->setMimeData(data);
}

bool QtShell::openDocument(const std::string& pathOrAddress) {
    return QDesktopServices::openUrl(urlFor(pathOrAddress));
}

bool QtShell::exploreFolder(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pathFromCore(path)));
}

bool QtShell::copyFile(const std::string& source, const std::string& target, bool) {
    return copyFileAtomically(source, target);
}

bool QtShell::moveFile(const std::string& source, const std::string& target) {
    return movePath(source, target);
}

// Passes the XDG ProgramData folder and a trash date made from the local time now.
bool QtShell::moveToTrash(const std::string& path) {
    return moveToFreedesktopTrash(path, xdgFolder(SpecialFolder::ProgramData),
                                  trashDate(localNow()));
}

bool QtShell::linkFile(const std::string& target, const std::string& linkPath) {
    return makeSymbolicLink(target, linkPath);
}

bool QtShell::removeFolder(const std::string& path) { return removeFolderTree(path); }

std::string QtShell::specialFolder(SpecialFolder which) { return xdgFolder(which); }

// Local wall-clock time to whole seconds; milliseconds are dropped.
DateTime QtClock::now() const {
    QDateTime t = QDateTime::currentDateTime();
    return {t.date().year(), t.date().month(), t.date().day(),
            t.time().hour(), t.time().minute(), t.time().second()};
}

// Ids count up from 1, one per call, so a stale id passed to stopTimer() finds no entry.
Clock::TimerId QtClock::startTimer(int milliseconds, bool repeat, std::function<void()> callback) {
    TimerId id = m_nextId++;
    auto* timer = new QTimer(&m_owner);
    timer->setInterval(milliseconds);
    timer->setSingleShot(!repeat);
    QObject::connect(timer, &QTimer::timeout, &m_owner, [this, id, repeat, callback] {
        // A single-shot timer leaves the map before its callback runs, so the callback may start
        // new timers, and a stopTimer() with this id then does nothing.
        if (!repeat) stopTimer(id);
        callback();
    });
    m_timers[id] = timer;
    timer->start();
    return id;
}

// An unknown or already removed id is ignored.
void QtClock::stopTimer(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    it->second->stop();
    // deleteLater rather than delete, because stopTimer() can run inside this timer's own timeout
    // handler, and the QTimer has to outlive that signal.
    it->second->deleteLater();
    m_timers.erase(it);
}

}  // namespace quib::ui
