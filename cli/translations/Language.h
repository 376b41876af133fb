#pragma once
// The language of the program's texts. The texts are written in English; the Chinese table
// turns them into the program's Chinese. Chinese is the program's own language: it is what a
// Chinese desktop, the C or POSIX locale, or a language without a table of its own gets.
//
// Qt Core only: the command line that needs no display loads the table too.

#include <QString>
#include <QStringList>

#include <optional>

namespace translations {

enum class Language { Chinese, English };

// "zh" or "en", with or without a region or script ("zh_CN", "en-GB", "zh-Hans"), any case.
std::optional<Language> languageNamed(const QString& name);

// The language to show: forced (from --lang) if given, else COLVANE_LANG's value if it names one,
// else the first of the user's UI languages (QLocale::uiLanguages(), most preferred first) that
// the program has, else Chinese.
Language chooseLanguage(
    const std::optional<Language>& forced, const QString& environment, const QStringList& ui);

// chooseLanguage with COLVANE_LANG and the system locale's UI languages.
Language systemLanguage(const std::optional<Language>& forced);

// Installs the table of language into the running application (Chinese) or leaves the source
// texts (English). Needs a QCoreApplication; the table is built into the program.
void install(Language language);

} // namespace translations
