// The texts the editor and the exporter show, in the user's language. The
// source texts are the system's own Japanese and double as the catalogue's
// keys (gettext's conventions: po/en.po, compiled by msgfmt into
// share/locale/en/LC_MESSAGES/brindlefax.mo); a text the catalogue lacks is
// shown as written.
//
// Marking, so that the catalogue test finds every text:
//   tr("…")     translated where it is shown or composed;
//   N_("…")     a table entry or constant, translated later with tr();
//   KEEP_("…")  a text that belongs to a file format and is never translated.
// Japanese literals outside these markers fail the catalogue test. Texts are
// written without singular and plural forms ("squares: 3"), so one form
// serves every count.
#pragma once
#include <string>
#include <string_view>

#define N_(text) text
#define KEEP_(text) text

namespace bf {

enum class Language : unsigned char { Japanese, English };

// The language the user's settings ask for: the first of LANGUAGE (a list
// separated by ':', its first English or Japanese entry), LC_ALL, LC_MESSAGES
// and LANG that is set decides; English when it names English ("en",
// "en_GB.UTF-8"), Japanese otherwise, whatever locales the machine has.
// `lookup` stands in for getenv in tests.
Language languageFromEnvironment(const char* (*lookup)(const char*) = nullptr);

// Loads the catalogue of `language` from the share/locale folder beside the
// program (bin/../share/locale when installed, the build tree's share/locale
// when run from there). Japanese needs none. False when the catalogue cannot
// be read or is damaged: the texts stay Japanese.
bool useLanguage(Language language);
// Loads a given .mo file; false (and Japanese) when it cannot be read.
bool useCatalogue(const char* path);
// Back to the source texts (the scenario driver calls this between runs).
void resetMessages();
Language currentLanguage();

const char* tr(const char* msgid) __attribute__((format_arg(1)));
// A text that is not a literal (a key handed through the error sink).
std::string_view tr(std::string_view msgid);

// printf into a string, for texts composed from a translated pattern
// ("%s は既に存在します。"). The source text takes the values in order; a
// translation that needs another order names them by position (%2$s).
std::string formatText(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bf
