/*
 * Puts a number or a text into a translatable format. formatNumber and formatText each give
 * substitute the conversion letters they accept and how to render their value. substitute does the
 * single pass over the format, logs any refusal and applies the length cap.
 */
#include "ui/value_format.h"

#include <string>

#include "logging/log.h"
#include "math/strings.h"

namespace vantrel::ui {
namespace {

// Walks the format once: "%%" gives "%", a conversion whose letter is accepted gives the
// replacement the first time, and anything else after a "%" refuses the format.
template <class Accepts, class Replacement>
std::optional<std::u16string> substitute(std::u16string_view format, const char* allowed,
                                         Accepts accepts, Replacement replacement) {
    std::u16string result;
    bool substituted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            result += format[i];
            continue;
        }
        // A trailing "%" reads as conversion u'\0', which nothing accepts, so the format is
        // refused.
        const char16_t conversion = i + 1 < format.size() ? format[i + 1] : u'\0';
        // Skips the conversion letter so that it is not copied into the result.
        ++i;
        if (conversion == u'%') {
            result += u'%';
        } else if (accepts(conversion) && !substituted) {
            result += replacement(conversion);
            substituted = true;
        } else {
            VANTREL_LOG(logERROR) << "Value format \"" << math::narrow(format)
                                  << "\" refused: it may hold " << allowed
                                  << " and \"%%\", nothing else";
            return std::nullopt;
        }
    }
    // The cap counts 16-bit units after substitution, so the inserted value counts toward it.
    if (result.size() > kMaxFormattedCharacters) {
        result.resize(kMaxFormattedCharacters);
    }
    return result;
}

std::u16string decimal(std::int64_t value) {
    // Sign and digits are ASCII, so widening each byte gives the same characters.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::optional<std::u16string> formatNumber(std::u16string_view format, std::int32_t value) {
    return substitute(
        format, "one \"%d\", \"%i\" or \"%u\"",
        [](char16_t c) { return c == u'd' || c == u'i' || c == u'u'; },
        [value](char16_t c) {
            // "%u" with -1 gives "4294967295"; "%d%%" with 50 gives "50%".
            return c == u'u' ? decimal(static_cast<std::uint32_t>(value)) : decimal(value);
        });
}

std::optional<std::u16string> formatText(std::u16string_view format, std::u16string_view text) {
    return substitute(
        format, "one \"%s\"", [](char16_t c) { return c == u's'; },
        [text](char16_t) { return std::u16string(text); });
}

}  // namespace vantrel::ui
