// The data compiler: builds the game's binary data files from the sources under assets/, checks
// the built data folder, and dumps binary files back to readable text. The build runs it; run it
// by hand to dump a file:
//
//   quillmere_data level  <source.level.xml> <output.level>
//   quillmere_data object <source.albo.xml> <output.albo> <path in data> [<depfile>]
//   quillmere_data raw    <image.raw.svg> <output.raw>
//   quillmere_data sound  <source.wav.xml> <output.wav>
//   quillmere_data check  <data folder>
//   quillmere_data dump   <file> [<folder for the object's images>]
//
// A refused source is reported as "file:line: reason" and the exit status is 1. `check` knows
// what the game's code names; it prints one line per problem and nothing else. `dump` refuses
// what `check` refuses, so that whatever it writes compiles back to the same bytes.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_compiler/byte_reader.h"
#include "data_compiler/code_references.h"
#include "data_compiler/data_check.h"
#include "data_compiler/dump.h"
#include "data_compiler/image_files.h"
#include "data_compiler/level_file.h"
#include "data_compiler/level_source.h"
#include "data_compiler/object_file.h"
#include "data_compiler/object_source.h"
#include "data_compiler/png_image.h"
#include "data_compiler/sound_source.h"
#include "data_compiler/source_error.h"
#include "platform/linux/standard_descriptors.h"

namespace fs = std::filesystem;
using namespace quillmere::data;

namespace {

using Arguments = std::span<char* const>;

int usage() {
    std::cerr << "usage: quillmere_data level <source> <output>\n"
                 "       quillmere_data object <source> <output> <path in data> [<depfile>]\n"
                 "       quillmere_data raw <image> <output>\n"
                 "       quillmere_data sound <source> <output>\n"
                 "       quillmere_data check <data folder>\n"
                 "       quillmere_data dump <file> [<image folder>]\n";
    return 2;
}

// Make's rule syntax, which Ninja reads: the output, then every file it was made from.
void writeDepfile(const fs::path& depfile, const fs::path& output,
                  const std::vector<fs::path>& inputs) {
    auto escaped = [](const fs::path& path) {
        std::string text;
        for (char c : fs::absolute(path).string()) {
            if (c == ' ' || c == '#' || c == '$') {
                text += c == '$' ? '$' : '\\';
            }
            text += c;
        }
        return text;
    };
    std::string rule = escaped(output) + ":";
    for (const fs::path& input : inputs) {
        rule += " " + escaped(input);
    }
    rule += "\n";
    writeFileBytes(depfile, std::vector<std::uint8_t>(rule.begin(), rule.end()));
}

int compileLevel(Arguments args) {
    if (args.size() != 2) {
        return usage();
    }
    const SourceDocument source{fs::path(args[0])};
    writeFileBytes(args[1], writeLevelFile(compileLevelSource(source)));
    return 0;
}

int compileObject(Arguments args) {
    if (args.size() != 3 && args.size() != 4) {
        return usage();
    }
    const fs::path sourcePath = args[0];
    const SourceDocument source{sourcePath};
    const CompiledObject compiled =
        compileObjectSource(source, sourcePath.parent_path(), args[2], loadImageFile);
    writeFileBytes(args[1], writeObjectFile(compiled.object));
    if (args.size() == 4) {
        writeDepfile(args[3], args[1], compiled.inputs);
    }
    return 0;
}

int makeRaw(Arguments args) {
    if (args.size() != 2) {
        return usage();
    }
    std::string reason;
    const auto raw = rawAlphaImage(loadImageFile(args[0]), reason);
    if (!raw) {
        throw SourceError(args[0], 0, reason);
    }
    writeFileBytes(args[1], *raw);
    return 0;
}

int synthesiseSound(Arguments args) {
    if (args.size() != 2) {
        return usage();
    }
    writeFileBytes(args[1], compileSoundSource(SourceDocument{fs::path(args[0])}));
    return 0;
}

int check(Arguments args) {
    if (args.size() != 1) {
        return usage();
    }
    const std::vector<std::string> problems = checkDataFolder(args[0], gameCodeReferences());
    for (const std::string& problem : problems) {
        std::cerr << problem << "\n";
    }
    return problems.empty() ? 0 : 1;
}

int dump(Arguments args) {
    if (args.empty() || args.size() > 2) {
        return usage();
    }
    const fs::path file = args[0];
    const std::vector<std::uint8_t> bytes = readFileBytes(file);
    ByteReader header(bytes);
    const std::uint32_t magic = bytes.size() >= 4 ? header.u32() : 0;
    if ((magic & 0xFFFFFF00u) == objectMagicBase) {
        const ObjectFile object = readObjectFile(bytes);
        requireRewrittenAlike(bytes, writeObjectFile(object), file);
        std::cout << dumpObject(object, file);
        if (args.size() == 2) {
            for (std::size_t slot = 0; slot < object.images.size(); ++slot) {
                if (object.images[slot]) {
                    writeFileBytes(fs::path(args[1]) / imageFileName(slot), *object.images[slot]);
                }
            }
        }
        return 0;
    }
    if (magic == levelMagic) {
        const LevelFile level = readLevelFile(bytes);
        requireRewrittenAlike(bytes, writeLevelFile(level), file);
        std::cout << dumpLevel(level, file);
        return 0;
    }
    if (file.extension() == ".raw" && bytes.size() >= 4) {
        ByteReader raw(bytes);
        const unsigned width = raw.u16();
        const unsigned height = raw.u16();
        std::cout << "raw alpha image " << width << " x " << height << ", "
                  << (bytes.size() - 4 == std::size_t{width} * height ? "complete" : "wrong size")
                  << "\n";
        return 0;
    }
    std::cerr << file.string() << ": not a level, object or raw image file\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    vantrel::platform::openClosedStandardDescriptors();
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    const Arguments args(argv + 2, static_cast<std::size_t>(argc - 2));
    try {
        if (command == "level") {
            return compileLevel(args);
        }
        if (command == "object") {
            return compileObject(args);
        }
        if (command == "raw") {
            return makeRaw(args);
        }
        if (command == "sound") {
            return synthesiseSound(args);
        }
        if (command == "check") {
            return check(args);
        }
        if (command == "dump") {
            return dump(args);
        }
    } catch (const SourceError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const FormatError& error) {
        std::cerr << args[0] << ": " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return usage();
}
