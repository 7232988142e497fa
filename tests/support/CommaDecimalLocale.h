#pragma once

#include <QLocale>

#include <clocale>
#include <string>

namespace vorela::testing {

// While alive, numbers are written the German way as far as the C library and Qt go: LC_NUMERIC
// is a locale whose decimal separator is a comma, as Qt sets it from LANG=de_DE.UTF-8 at start,
// and QLocale's default is German. `available()` is false on a machine without such a locale
// (the test skips then). Both are put back afterwards.
class CommaDecimalLocale {
public:
    CommaDecimalLocale()
        : m_previous(std::setlocale(LC_NUMERIC, nullptr))
        , m_previousQt(QLocale())
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"}) {
            if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point == std::string(",")) {
                m_available = true;
                break;
            }
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    ~CommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        QLocale::setDefault(m_previousQt);
    }

    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool available() const { return m_available; }

private:
    std::string m_previous;
    QLocale m_previousQt;
    bool m_available = false;
};

} // namespace vorela::testing
