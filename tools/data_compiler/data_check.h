#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data_compiler/code_references.h"
#include "data_compiler/data_lookup.h"

namespace quillmere::data {

// Checks a built data folder as a whole, against the rules of the game's loaders. Every kind of
// file is looked for as the game looks for it, in each language (DataLookup: the device's and
// the language's folders, no symbolic links), and what a file names is looked for in the
// languages that load it; a copy that no language loads is not judged. A fault met in only some
// languages names them ("in en, fr: ..."):
// - every file it reads can be read, each one that cannot reported while the rest is checked;
// - every XML file parses as the game's reader parses it, in the encoding the game reads it in
//   (UTF-8 for interface files and text lists, the declared one for others); every text list exists
//   in every language, each entry with an id and a text the game can hold; every text id used by
//   the interface files, the configuration files and the code (getText("...")) exists in the
//   languages that read it;
// - every file that the data or the code names exists: textures of interface files, clip
//   textures, level files, object files of levels and of what their generators release, stock
//   icons, character and tutorial pictures, font files, the goal icons that level descriptions
//   name, data paths written in the code; every image among them is one the game decodes into a
//   texture (texture_image.h), every font file one that the game's font list takes;
// - every level and object file passes the rules its compiler enforces, objects those of the
//   classes that load them (a copy in a language's or the device's folder as the file it
//   stands for); in every language that loads a level, the object files the game loads for it
//   then fit in its layer tables; animated layers find their clip; no two layers of all
//   objects share a key (made, as the game makes it, from the name it asks for); sounds
//   are PCM WAV the game plays; raw images hold their pixels; "init.dat" names a language the
//   game knows;
// - in every language, each level's description names its rare particle and, as goals, the
//   kinds its targets take (level_goals.h);
// - nothing that an interface file places in the design but a background reaches the rows that
//   a 1280 x 720 screen cuts off (safe_area.h).
// `code` is what the code names (gameCodeReferences() for the game's). Gives one line per
// problem, "path: reason"; none when the data is consistent. A data folder that the game could
// not read (platform::dataFolderProblem) gives one line that says so, as the game's does.
std::vector<std::string> checkDataFolder(const std::filesystem::path& data,
                                         const CodeReferences& code);

}  // namespace quillmere::data
