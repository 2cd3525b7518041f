/*
 * Translates window captions through Qt's translator under one shared context, and core texts
 * through the core's message table. useLanguage sets the core's language and swaps the single
 * installed Qt translator, loading the built-in English file for every language except German.
 */
#include "app/ui/translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "app/ui/qt_ui.h"

namespace quib::ui {

namespace {

// Every caption shares one context, so the .ts file lists each text once.
constexpr char kContext[] = "quib";

// The one translator this code installs, kept so a later call can remove it before adding another.
QTranslator* installedTranslator = nullptr;

}  // namespace

QString uiText(const char* source) {
    return QCoreApplication::translate(kContext, source);
}

QString uiText(const QString& source) {
    // The QString is looked up as UTF-8, so its source must match the translation file byte for
    // byte.
    return uiText(source.toUtf8().constData());
}

QString coreText(const std::string& text) {
    return fromCore(messageText(text));
}

bool useLanguage(Language language, QString* error) {
    // Core messages switch first, even when the translation below fails to load.
    setMessageLanguage(language);
    if (installedTranslator) {
        QCoreApplication::removeTranslator(installedTranslator);
        delete installedTranslator;
        installedTranslator = nullptr;
    }
    // German shows the source captions as they are, so no translator is installed.
    if (language == Language::German) return true;
    // It is parented to the application instance, which owns it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/quib_en.qm"))) {
        delete translator;
        if (error) *error = QStringLiteral("The English translation (quib_en.qm) is missing.");
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Kept so the next call can remove and delete it.
    installedTranslator = translator;
    return true;
}

}  // namespace quib::ui
