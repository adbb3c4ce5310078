#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

// The messages of our own programs in the user's language: the source texts
// are English, and each library compiles its Chinese ones into its own
// resources as :/i18n/<library>_zh_CN.qm. A program keeps the translations of
// the libraries it links for its whole run.
class Translations
{
public:
    // Under a Chinese locale, installs each named library's Chinese messages
    // until this object goes; otherwise installs nothing, and the English
    // source texts show.
    explicit Translations(const QStringList &libraries);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The libraries whose messages are not linked into the program (none, in
    // a program that links them); empty outside a Chinese locale.
    const QStringList &missing() const { return m_missing; }

    // Whether the user's locale is Chinese: LC_ALL, else LC_MESSAGES, else
    // LANG (zh_CN.UTF-8, zh_TW, ...), as QLocale::system() reads them itself,
    // so it holds on a system without that locale's files.
    static bool chineseLocale();

    // Qt's own texts (its dialogs' buttons, the help's headings) in the same
    // language, where the system has them, for the rest of the run.
    static void installQt();

private:
    std::vector<std::unique_ptr<QTranslator>> m_installed;
    QStringList m_missing;
};
