/*
 * Picks the language for the program's texts from a forced choice, the COLVANE_LANG variable or
 * the system's UI languages, and installs the matching translation table into the running
 * application. languageNamed reads only the leading letters of a locale name. chooseLanguage tries
 * its three sources in that order and falls back to Chinese. install first removes any table it
 * put in before, so calling it again when the language changes leaves at most one table installed.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace translations {

namespace {

// Warnings and above are shown by default; lower levels stay off unless the category is enabled.
Q_LOGGING_CATEGORY(lcLanguage, "colvane.language", QtWarningMsg)

} // namespace

// For example, "zh_CN.UTF-8" stops at '_' and gives Chinese, and "EN" gives English. "C" and the
// empty string give no language, and "zh1" is refused because '1' is no separator.
std::optional<Language> languageNamed(const QString& name)
{
    // The language part of a locale name: up to the first '_', '-', '.' or '@' ("zh_CN.UTF-8").
    qsizetype end = 0;
    while (end < name.size() && name.at(end).isLetter())
        ++end;
    const QString language = name.left(end).toLower();
    if (end < name.size() && QStringLiteral("_-.@").indexOf(name.at(end)) < 0)
        return std::nullopt;
    if (language == QLatin1String("zh"))
        return Language::Chinese;
    if (language == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

Language chooseLanguage(
    const std::optional<Language>& forced, const QString& environment, const QStringList& ui)
{
    if (forced)
        return *forced;
    if (!environment.isEmpty()) {
        if (const std::optional<Language> named = languageNamed(environment))
            return *named;
        // A COLVANE_LANG that names nothing is reported and then ignored, and the choice falls
        // through to the UI languages.
        qCWarning(lcLanguage) << "COLVANE_LANG names no language of the program:" << environment;
    }
    for (const QString& name : ui) {
        if (const std::optional<Language> language = languageNamed(name))
            return *language;
    }
    return Language::Chinese;
}

Language systemLanguage(const std::optional<Language>& forced)
{
    // With a forced language the system locale is not asked, since chooseLanguage returns the
    // forced one first.
    return chooseLanguage(forced, qEnvironmentVariable("COLVANE_LANG"),
        forced ? QStringList() : QLocale::system().uiLanguages());
}

void install(Language language)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // The table is the application's child, found again by name when the language changes.
    const QString tableName = QStringLiteral("colvane.table");
    // Deleting a QTranslator also removes it from the application, so the earlier table stops
    // translating; with none installed, this deletes null and does nothing.
    delete app->findChild<QTranslator*>(tableName, Qt::FindDirectChildrenOnly);
    if (language == Language::English)
        return;
    // Loaded straight from the program's resources: no file to look for at start-up.
    auto* table = new QTranslator(app);
    table->setObjectName(tableName);
    // A table that fails to load is discarded, which leaves the English source texts.
    if (!table->load(QStringLiteral(":/translations/colvane_zh_CN.qm"))) {
        qCWarning(lcLanguage) << "the Chinese table is missing from the program";
        delete table;
        return;
    }
    QCoreApplication::installTranslator(table);
}

} // namespace translations
