/*
 * Checks, for each language that loads them, the clip files under "animations/" and the object
 * files ending in ".albo". checkClipFile records the clip names of each clip file in clips_, and
 * checkObject looks up layer clips there. checkClips must therefore run before checkObjects, or
 * every clip reads as missing. checkObject also fills layerCounts_ and layerKeys_, and layerKeys_
 * catches layers of different files that hash to one key. Faults are raised through problem,
 * requireFile and report.
 */
#include "data_compiler/byte_reader.h"
#include "data_compiler/data_checker.h"
#include "data_compiler/object_file.h"
#include "data_compiler/xml_elements.h"

namespace quillmere::data {

// Every clip file that some language loads; the game looks for a clip's texture beside the
// file it loaded, through the lookup again.
void DataChecker::checkClips() {
    for (const auto& [path, document] : documents_) {
        // The filter uses the name the game requests, not the stored path.
        if (!DataLookup::requestedName(path).starts_with("animations/")) {
            continue;
        }
        // A file that no language loads is not checked.
        if (const Languages languages = lookup_.languagesLoading(path); !languages.empty()) {
            checkClipFile(path, languages);
        }
    }
}

void DataChecker::checkClipFile(const std::string& path, const Languages& languages) {
    // Keeps the trailing slash: "data/animations/a.xml" gives "data/animations/". With no slash,
    // rfind gives npos, npos + 1 is 0, and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    // The entry is created even for a file without valid clips, so such a file reads as having no
    // clip names.
    std::set<std::string>& clipNames = clips_[path];
    for (const TiXmlElement* clip : children(root(path))) {
        const std::string where = path + ":" + std::to_string(clip->Row());
        // A clip lacking either attribute is reported and skipped, so its name is not recorded.
        if (!clip->Attribute("name") || !clip->Attribute("texture")) {
            problem(where, "a clip needs \"name\" and \"texture\"");
            continue;
        }
        clipNames.insert(attribute(*clip, "name"));
        requireFile(where, folder + attribute(*clip, "texture"), "the clip texture", languages,
                    Need::texture);
        if (children(clip).empty()) {
            problem(where, "a clip without frames");
        }
        for (const TiXmlElement* frame : children(clip)) {
            const std::string at = path + ":" + std::to_string(frame->Row());
            // Each of the seven numbers is checked on its own, so a frame missing three of them
            // yields three problems.
            for (const char* number : {"time", "X1", "X2", "Y1", "Y2", "centerx", "centery"}) {
                double value = 0.0;
                if (frame->QueryDoubleAttribute(number, &value) != TIXML_SUCCESS) {
                    problem(at, std::string("a frame needs the number \"") + number + "\"");
                }
            }
            // Unlike the clip texture, a frame texture is passed as written, without the clip
            // file's folder in front.
            if (const char* texture = frame->Attribute("texture")) {
                requireFile(at, texture, "the frame texture", languages, Need::texture);
            }
        }
    }
}

// Every object file that some language loads, judged as the file the game asks for by its
// requested name.
void DataChecker::checkObjects() {
    for (const std::string& path : lookup_.files(".albo")) {
        if (const Languages languages = lookup_.languagesLoading(path); !languages.empty()) {
            checkObject(path, languages);
        }
    }
}

void DataChecker::checkObject(const std::string& path, const Languages& languages) {
    const std::string requested = DataLookup::requestedName(path);
    // An unreadable file ends this check with no problem raised here.
    const auto bytes = readFile(path);
    if (!bytes) {
        return;
    }
    try {
        const ObjectFile object = readObjectFile(*bytes);
        // The layer count is stored before the checks, so faulty objects are counted too.
        layerCounts_[path] = object.layers.size();
        if (const auto fault = findObjectProblem(object, requested)) {
            std::string where;
            // The prefix gives the place of the fault, for example "layer 2, shape 0: ". With no
            // layer it is empty.
            if (fault->layer >= 0) {
                where = "layer " + std::to_string(fault->layer) +
                        (fault->shape >= 0 ? ", shape " + std::to_string(fault->shape)
                                           : std::string()) +
                        ": ";
            }
            problem(path, where + fault->reason);
        }
        LanguageFaults clipFaults;
        for (std::size_t i = 0; i < object.layers.size(); ++i) {
            const std::string& layer = object.layers[i].name;
            // The game keys a layer by the name it asked for the file by; copies of one file
            // for other languages share the keys, as only one of them loads.
            const auto key = layerKey(requested, layer, static_cast<int>(i));
            // The first file to use a key keeps it. A clash is reported only when the earlier
            // holder was requested by another name, which lets language copies of one file share
            // keys.
            if (const auto [at, fresh] = layerKeys_.emplace(key, std::pair(requested, path));
                !fresh && at->second.first != requested) {
                problem(path, "layer " + std::to_string(i) + " has the key of a layer of " +
                                  at->second.second);
            }
            // A layer whose name contains "xml" names a clip. Layer "door.xml" looks for the file
            // animations/door.xml and the clip "door", the text before the first '.'.
            if (layer.find("xml") == std::string::npos) {
                continue;
            }
            const std::string clipName = "animations/" + layer;
            const std::string clip = layer.substr(0, layer.find('.'));
            // Faults are gathered per language and reported together after all layers.
            for (const char* language : languages) {
                const auto clipFile = lookup_.find(language, clipName);
                if (!clipFile) {
                    clipFaults.add(language, path, "the clip file " + clipName + " does not exist");
                } else if (!clips_[*clipFile].contains(clip)) {
                    clipFaults.add(language, path,
                                   *clipFile + " has no clip named \"" + clip + "\"");
                }
            }
        }
        report(clipFaults);
    } catch (const FormatError& error) {
        problem(path, error.what());
    }
}

}  // namespace quillmere::data
