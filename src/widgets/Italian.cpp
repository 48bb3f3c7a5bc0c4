/*
 * Makes Italian the default locale and loads Qt's own translation of its standard texts; if that
 * can't be loaded, the locale is still set.
 */
#include "Italian.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quarvenda {

void installItalian(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // installTranslator doesn't take ownership, so the translator is made a child of app to live
    // as long as it does.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

} // namespace quarvenda
