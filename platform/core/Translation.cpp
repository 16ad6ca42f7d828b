// Qt's translation files, installed into the application.
#include "platform/core/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installQtTranslation(const QLocale& locale)
{
    static bool installed = false;
    // The flag is set only after a successful load, so a failed call lets a later one try again,
    // possibly with another locale.
    if (installed)
        return true;
    // Parented to the application object when one exists, so it is deleted with it; after a failed
    // load it is deleted at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = true;
    return true;
}

} // namespace platform
