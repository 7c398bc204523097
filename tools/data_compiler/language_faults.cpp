/*
 * Keeps each fault once per place and reason, together with the languages that met it, and turns
 * the gathered faults into report lines that name those languages only when not all of them met
 * the fault.
 */
#include "data_compiler/language_faults.h"

#include <algorithm>
#include <iterator>

#include "data_compiler/data_lookup.h"

namespace quillmere::data {

void LanguageFaults::add(const char* language, std::string where, std::string reason) {
    // The search is linear over the faults met so far, and a language is recorded once per fault,
    // so repeated adds from one language keep the count honest for the check in lines().
    const auto same = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& known) {
        return known.where == where && known.reason == reason;
    });
    if (same == faults_.end()) {
        faults_.push_back({std::move(where), std::move(reason), {language}});
    } else if (std::find(same->languages.begin(), same->languages.end(), language) ==
               same->languages.end()) {
        same->languages.push_back(language);
    }
}

std::vector<std::pair<std::string, std::string>> LanguageFaults::lines() const {
    std::vector<std::pair<std::string, std::string>> result;
    for (const Fault& fault : faults_) {
        // A fault met by as many distinct languages as languageFolders lists is told bare;
        // otherwise two languages en and fr give "in en, fr: " before the reason.
        if (fault.languages.size() == std::size(languageFolders)) {
            result.emplace_back(fault.where, fault.reason);
            continue;
        }
        std::string in;
        for (const char* language : fault.languages) {
            in += (in.empty() ? "" : ", ") + std::string(language);
        }
        result.emplace_back(fault.where, "in " + in + ": " + fault.reason);
    }
    return result;
}

}  // namespace quillmere::data
