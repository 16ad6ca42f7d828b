// Qt's own texts (standard buttons of message boxes, file dialogs, edit menus) in the user's
// language.
#pragma once

class QLocale;

namespace platform {

// Installs Qt's translation for `locale` from Qt's translation folder, once per process. False
// when no translation file for the locale is installed; Qt's texts then stay English.
bool installQtTranslation(const QLocale& locale);

} // namespace platform
